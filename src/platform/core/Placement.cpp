/*
 * World values are derived by climbing the parent chain, and world setters undo the parent's
 * transform to store local values. Owed locals are brought in at each level before they are read.
 * Moves gather in a list on the engine, which TakeMoved expands into the watched placements below
 * and then empties. Each placement also counts the watched ones in its subtree, so SetWatched,
 * detach and SetParent must keep those counts exact along the ancestors, or moves go unreported.
 */
#include "platform/core/Placement.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

Placement* Placement::Child(int index) const {
  return index >= 0 && index < ChildCount() ? m_children[size_t(index)] : nullptr;
}

bool Placement::IsChildOf(const Placement& ancestor) const {
  for (const Placement* p = this; p; p = p->m_parent)
    if (p == &ancestor) return true;
  return false;
}

Placement* Placement::Find(std::string_view childName) const {
  for (Placement* c : m_children)
    if (c->Object().Name() == childName) return c;
  return nullptr;
}

Vec3 Placement::Position() const {
  BringUpToDate();
  return m_parent ? m_parent->TransformPoint(localPosition) : localPosition;
}

void Placement::SetPosition(const Vec3& world) {
  SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(world) : world);
}

Quat Placement::Rotation() const {
  BringUpToDate();
  return m_parent ? m_parent->Rotation() * localRotation : localRotation;
}

// With a parent turned 90 degrees about an axis, a world turn of 120 about the same axis is stored
// as 30. Normalizing keeps rounding from building up in the stored quaternion.
void Placement::SetRotation(const Quat& world) {
  SetLocalRotation(m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * world) : glm::normalize(world));
}

Vec3 Placement::LossyScale() const {
  BringUpToDate();
  return m_parent ? m_parent->LossyScale() * localScale : localScale;
}

Placement::World Placement::WorldValues() const {
  constexpr int kChain = 16;
  const Placement* chain[kChain];  // this placement, then its parents up to the root
  int n = 0;
  for (const Placement* p = this; p; p = p->m_parent) {
    if (n == kChain) return {Position(), Rotation(), LossyScale()};  // deeper than any scene here
    p->BringUpToDate();
    chain[n++] = p;
  }
  // Position starts from this placement, rotation and scale from the root, which matches the order
  // of the recursive getters. A child at x = 3 under a root at x = 10 with scale 2 ends at 10 + 2
  // * 3 = 16.
  World w{localPosition, chain[n - 1]->localRotation, chain[n - 1]->localScale};
  for (int i = 1; i < n; ++i) {  // a point moves out through the parents, child first
    const Placement& a = *chain[i];
    w.position = a.localPosition + a.localRotation * (a.localScale * w.position);
  }
  for (int i = n - 2; i >= 0; --i) {  // turns and scales compose from the root down
    w.rotation = w.rotation * chain[i]->localRotation;
    w.scale = w.scale * chain[i]->localScale;
  }
  return w;
}

void Placement::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

void Placement::LookAt(const Vec3& target, const Vec3& up) { SetRotation(Math::LookRotation(target - Position(), up)); }

Vec3 Placement::TransformPoint(const Vec3& local) const {
  BringUpToDate();
  const Vec3 inParent = localPosition + localRotation * (localScale * local);
  return m_parent ? m_parent->TransformPoint(inParent) : inParent;
}

Vec3 Placement::InverseTransformPoint(const Vec3& world) const {
  BringUpToDate();
  const Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
  // A zero scale flattens its axis and has no inverse, so that coordinate becomes 0 instead of
  // infinity or NaN.
  auto safeDiv = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
  return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y), safeDiv(unrotated.z, localScale.z)};
}

Vec3 Placement::TransformDirection(const Vec3& local) const { return Rotation() * local; }

Mat4 Placement::LocalMatrix() const {
  BringUpToDate();
  Mat4 m = glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

// Unlike LossyScale, the product keeps the shear of a rotated child under a non-uniform scale.
Mat4 Placement::WorldMatrix() const { return m_parent ? m_parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

void Placement::detach() {
  if (!m_parent) return;
  // The ancestors give up this subtree's count while m_parent still leads to them.
  for (Placement* a = m_parent; a; a = a->m_parent) a->m_watchedBelow -= m_watchedBelow;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

void Placement::SetParent(Placement* parent, bool keepWorld) {
  if (parent == m_parent) return;
  // A cycle would make every walk up the parents endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Warning("Cannot parent '" + Object().Name() + "' under its own descendant '" + parent->Object().Name() + "'");
    return;
  }
  // Read before detach, while the old parents still define them.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  detach();
  if (parent) {
    m_parent = parent;
    parent->m_children.push_back(this);
    for (Placement* a = m_parent; a; a = a->m_parent) a->m_watchedBelow += m_watchedBelow;
  }
  changed();  // the world values follow the new parent (or keep them only up to rounding)
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = m_parent ? m_parent->LossyScale() : Vec3(1.f);
    // Here a zero parent scale leaves the value undivided: world scale 6 gives local 3 under scale
    // 2, but stays 6 under 0.
    auto safeDiv = [](float v, float s) { return s == 0.f ? v : v / s; };
    SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  Object().GetEngine().updateHierarchyActive(Object());
  if (parent && parent->Object().OwnerScene() != Object().OwnerScene())
    Object().GetEngine().moveTree(Object(), *parent->Object().OwnerScene());
}

// ---- change tracking --------------------------------------------------------------------------
Placement::~Placement() {
  // The engine's list holds raw pointers, so a listed placement must leave it before it is freed.
  if (m_moved) std::erase(m_object->GetEngine().m_movedPlacements, this);
}

void Placement::noteMoved() {
  m_moved = true;
  m_object->GetEngine().m_movedPlacements.push_back(this);
}

void Placement::SetWatched(bool watched) {
  // Setting the same state twice must not count twice.
  if (watched == m_watched) return;
  m_watched = watched;
  for (Placement* p = this; p; p = p->m_parent) p->m_watchedBelow += watched ? 1 : -1;
}

void Placement::TakeMoved(Engine& engine, std::vector<Placement*>& watched) {
  std::vector<Placement*>& moved = engine.m_movedPlacements;
  std::vector<Placement*> stack;
  for (Placement* root : moved) {
    bool covered = false;  // a moved parent's walk takes this subtree along
    // If a parent and its child both moved, only the parent's walk runs, so the child is appended
    // once.
    for (const Placement* a = root->m_parent; a && !covered; a = a->m_parent) covered = a->m_moved;
    if (covered) continue;
    stack.push_back(root);
    while (!stack.empty()) {
      Placement* p = stack.back();
      stack.pop_back();
      if (p->m_watched) watched.push_back(p);
      for (Placement* c : p->m_children)
        if (c->m_watchedBelow > 0) stack.push_back(c);
    }
  }
  // Flags are cleared only after the whole list is walked, because the covered test reads them.
  for (Placement* p : moved) p->m_moved = false;
  moved.clear();
}
