#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

class Engine;
class SceneObject;

// Local values a placement is owed but has not been given yet: an animation that moved on puts
// its pose on the parts only once something looks (drawing, the physics, game code), so a body
// nobody looks at costs no posing. Brought in before the placement's own values, or any world
// value of it or of something under it, are read or set through Placement's methods; reading
// the local values directly brings nothing: code that does so on a posed part calls
// BringUpToDate() first.
class OwedLocals {
 public:
  bool owed = false;         // set by the owner when it has values to put on
  virtual void Bring() = 0;  // puts them on and clears `owed`

 protected:
  ~OwedLocals() = default;
};

// Where an object stands: local position, rotation and scale relative to its parent, and the
// parent/children hierarchy. World values are derived on demand from the chain of parents.
class Placement {
 public:
  // hierarchy
  SceneObject& Object() const { return *m_object; }
  Placement* Parent() const { return m_parent; }
  const std::vector<Placement*>& Children() const { return m_children; }
  int ChildCount() const { return int(m_children.size()); }
  Placement* Child(int index) const;  // nullptr outside 0..ChildCount()-1
  // Re-parents (nullptr: to the scene root). keepWorld keeps the world position, rotation and
  // (as far as a non-uniform parent allows) scale; otherwise the local values are kept.
  // Moving under an inactive parent disables the subtree, as hiding would. A parent that is
  // this placement or one of its descendants is refused with a log line.
  void SetParent(Placement* parent, bool keepWorld = true);
  bool IsChildOf(const Placement& ancestor) const;  // true for itself too
  Placement* Find(std::string_view childName) const;  // direct child by object name

  // local values, read here and set through the setters below (so that moves are noticed)
  const Vec3& localPosition = m_localPosition;
  const Quat& localRotation = m_localRotation;
  const Vec3& localScale = m_localScale;
  void SetLocalPosition(const Vec3& position) {
    BringUpToDate();
    if (position != m_localPosition) m_localPosition = position, changed();
  }
  void SetLocalRotation(const Quat& rotation) {
    BringUpToDate();
    if (rotation != m_localRotation) m_localRotation = rotation, changed();
  }
  void SetLocalScale(const Vec3& scale) {
    BringUpToDate();
    if (scale != m_localScale) m_localScale = scale, changed();
  }
  Vec3 LocalEuler() const {
    BringUpToDate();
    return Math::ToEuler(localRotation);
  }
  void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(Math::FromEuler(degrees)); }

  // values owed to this placement (one owner at a time; nullptr: none)
  void SetOwedBy(OwedLocals* owner) { m_owedBy = owner; }
  OwedLocals* OwedBy() const { return m_owedBy; }
  void BringUpToDate() const {
    if (m_owedBy && m_owedBy->owed) m_owedBy->Bring();
  }
  // The owner has new values for it: the watchers below hear of a move now, as they would have
  // had the values gone on (reading them then brings them in).
  void NoteOwed() { changed(); }

  // world values
  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 Euler() const { return Math::ToEuler(Rotation()); }  // degrees, each in [0, 360)
  void SetEuler(const Vec3& degrees) { SetRotation(Math::FromEuler(degrees)); }
  Vec3 LossyScale() const;  // product of the scales up the chain (ignores rotation shear)
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  // Position(), Rotation() and LossyScale() at once, with one walk up the parents (the same
  // arithmetic, so the same values): for code that reads all three of many objects each step.
  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  World WorldValues() const;

  Vec3 Forward() const { return Rotation() * Math::Forward; }
  Vec3 Right() const { return Rotation() * Math::Right; }
  Vec3 Up() const { return Rotation() * Math::Up; }
  void LookAt(const Vec3& worldTarget, const Vec3& up = Math::Up);

  Vec3 TransformPoint(const Vec3& local) const;          // local → world
  Vec3 InverseTransformPoint(const Vec3& world) const;   // world → local
  Vec3 TransformDirection(const Vec3& local) const;      // rotation only
  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;

  // Change tracking, for the physics world: it watches the placements of the objects it holds
  // and asks once a step which of them may stand elsewhere in the world since it last asked,
  // instead of reading them all. A placement is listed when its own local values or its parent
  // change, for itself and every watched placement below it.
  void SetWatched(bool watched);
  bool Watched() const { return m_watched; }
  // Appends every watched placement of the engine that moved itself, or under a moved parent,
  // since the last call (each once), and forgets those moves.
  static void TakeMoved(Engine& engine, std::vector<Placement*>& watched);

  ~Placement();

 private:
  friend class SceneObject;
  friend class Engine;
  explicit Placement(SceneObject& object) : m_object(&object) {}
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;
  void detach();
  void changed() {
    if (m_watchedBelow > 0 && !m_moved) noteMoved();
  }
  void noteMoved();

  SceneObject* m_object;
  Placement* m_parent = nullptr;
  std::vector<Placement*> m_children;
  Vec3 m_localPosition{0.f};
  Quat m_localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 m_localScale{1.f};
  OwedLocals* m_owedBy = nullptr;
  int m_watchedBelow = 0;  // watched placements in this subtree, this one included
  bool m_watched = false;
  bool m_moved = false;    // listed in the engine's moved list
};
