/*
 * Shows the outline by appending two materials to each covered renderer and hides it by taking
 * them off again. AwakeNow clones the pair, then gathers child renderers and prepares their meshes
 * when IncludeChildren is set; no renderer is dressed until both clones exist. Setters only store
 * a value and raise needsUpdate, which OnFrame turns into one material update. Mesh preparation
 * writes into the mesh itself, so the static registeredMeshes set keeps components that share a
 * mesh from preparing it again.
 */
#include "fx/OutlineObj.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Hashes the exact bits of the three floats. Nothing is rounded, so vertices that differ by even
// the smallest step fall into separate groups.
struct PositionHash {
  size_t operator()(const Vec3& v) const {
    const auto bits = [](float f) {
      uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      return size_t(u);
    };
    return bits(v.x) * 73856093u ^ bits(v.y) * 19349663u ^ bits(v.z) * 83492791u;
  }
};
}  // namespace

std::map<std::string, MaterialPtr>& OutlineObj::MaterialAssets() {
  // Built on the first call, so content can register materials whatever order static objects are
  // initialized in.
  static std::map<std::string, MaterialPtr> assets;
  return assets;
}

// ---- lifecycle ------------------------------------------------------------------------------------

void OutlineObj::OnCreated() {
  if (CanHighlighMesh) HighlighMesh = Object().Get<MeshRenderer>();
  // the materials come a second after creation, as the object's meshes settle; a pooled object
  // hidden meanwhile (which stops the wait) gets them when it is first pointed out after that
  m_createdAt = Time::time;
  StartSequence(awakeLater());
}

Sequence OutlineObj::awakeLater() {
  co_await Wait(1.f);
  AwakeNow();
}

void OutlineObj::AwakeNow() {
  // The delayed sequence, OnEnabled and OnFrame can all arrive here; once both clones exist, later
  // calls do nothing.
  if (ready()) return;
  const auto copy = [](const char* asset, const char* name) -> MaterialPtr {
    const auto& assets = MaterialAssets();
    const auto found = assets.find(asset);
    if (found == assets.end() || !found->second) {
      Log::Warning(std::string("OutlineObj: there is no material '") + asset + "'");
      return nullptr;
    }
    // A clone per component keeps one object's colour and width from changing another's.
    return found->second->Clone(name);
  };
  outlineMaskMaterial = copy("Materials/OutlineMask", "OutlineMask (Instance)");
  outlineFillMaterial = copy("Materials/OutlineFill", "OutlineFill (Instance)");
  if (IncludeChildren) {
    for (MeshRenderer* r : Object().GetAllInChildren<MeshRenderer>())
      if (std::find(renderers.begin(), renderers.end(), r) == renderers.end()) renderers.push_back(r);
    LoadSmoothNormals();
    needsUpdate = true;
  }
}

void OutlineObj::OnEnabled() {
  if (!ready() && Time::time - m_createdAt >= 1.f) AwakeNow();
  if (!ready()) return;  // within its first second: nothing to append yet
  for (MeshRenderer* r : renderers) dress(*r);
}

void OutlineObj::OnDisabled() {
  for (MeshRenderer* r : renderers) undress(*r);
}

void OutlineObj::OnFrame() {
  if (!ready() && Time::time - m_createdAt >= 1.f) {  // enabled within its first second
    AwakeNow();
    if (ready())
      for (MeshRenderer* r : renderers) dress(*r);
  }
  // The flag stays raised until the materials exist, so a colour set in the first second is
  // applied later, and several changes in a frame cost one update.
  if (!needsUpdate || !ready()) return;
  needsUpdate = false;
  UpdateMaterialProperties();
}

void OutlineObj::dress(MeshRenderer& r) const {
  // Removing the pair first means that dressing a renderer again never leaves it with two
  // outlines.
  undress(r);
  r.materials.push_back(outlineMaskMaterial);
  r.materials.push_back(outlineFillMaterial);
}

void OutlineObj::undress(MeshRenderer& r) const {
  // While a clone is null it would match empty slots in the renderer's list and erase them.
  if (!ready()) return;
  std::erase_if(r.materials, [&](const MaterialPtr& m) { return m == outlineMaskMaterial || m == outlineFillMaterial; });
}

// ---- properties and operations --------------------------------------------------------------------

void OutlineObj::SetOutlineMode(Mode m) {
  outlineMode = m;
  needsUpdate = true;
}
void OutlineObj::SetOutlineColor(const Color& c) {
  outlineColor = c;
  needsUpdate = true;
}
void OutlineObj::SetOutlineWidth(float w) {
  outlineWidth = w;
  needsUpdate = true;
}

void OutlineObj::PointOut(bool Point) {
  if (!AllowDeactivation) return;
  if (CanHighlighMesh && HighlighMesh) HighlighMesh->SetEnabled(Point);
  SetEnabled(Point);
  if (DescPointer) DescPointer->SetActive(Point);
}

void OutlineObj::Activate(bool Active, bool allowDeactivation) {
  // Sets the lock without consulting it, so this works even while PointOut is ignored.
  // Activate(true, false) keeps the outline lit until another Activate or a direct change of the
  // enabled state.
  AllowDeactivation = allowDeactivation;
  SetEnabled(Active);
}

void OutlineObj::AddRenderer(MeshRenderer& renderer) {
  if (std::find(renderers.begin(), renderers.end(), &renderer) != renderers.end()) return;
  renderers.push_back(&renderer);
  // Otherwise the renderer is only listed, and OnEnabled dresses it once the materials are there.
  if (IsActiveAndEnabled() && ready()) dress(renderer);
}

void OutlineObj::RemoveRenderer(MeshRenderer& renderer) {
  std::erase(renderers, &renderer);
  if (IsActiveAndEnabled()) undress(renderer);
}

void OutlineObj::UpdateMaterialProperties() {
  if (!ready()) return;
  outlineFillMaterial->SetColor("_OutlineColor", outlineColor);
  struct Depth {
    float mask, fill;
    bool width;
  };
  // Rows follow the order of Mode: the mask's depth test, the fill's depth test, and whether the
  // width counts. SilhouetteOnly (4) takes {4, 5, false}, so its width is written as 0 whatever
  // outlineWidth holds.
  static const Depth kModes[] = {{8, 8, true}, {8, 4, true}, {8, 5, true}, {4, 8, true}, {4, 5, false}};
  const Depth& d = kModes[std::clamp(int(outlineMode), 0, 4)];
  outlineMaskMaterial->SetFloat("_ZTest", d.mask);
  outlineFillMaterial->SetFloat("_ZTest", d.fill);
  outlineFillMaterial->SetFloat("_OutlineWidth", d.width ? outlineWidth : 0.f);
}

// ---- smoothed normals -----------------------------------------------------------------------------

std::vector<Vec3> OutlineObj::SmoothNormals(const Mesh& mesh) {
  std::vector<Vec3> smoothed = mesh.normals;
  // A mesh with fewer normals than positions is padded with zeros, so every vertex index below is
  // valid.
  smoothed.resize(mesh.positions.size(), Vec3(0.f));
  std::unordered_map<Vec3, std::vector<uint32_t>, PositionHash> groups;
  for (uint32_t i = 0; i < mesh.positions.size(); ++i) groups[mesh.positions[i]].push_back(i);
  for (const auto& [position, members] : groups) {
    if (members.size() < 2) continue;
    Vec3 sum(0.f);
    for (uint32_t i : members) sum += smoothed[i];
    const float length = glm::length(sum);
    // Normals (1,0,0) and (0,1,0) at one position sum to length 1.414, and both become (0.707,
    // 0.707, 0). Opposite normals cancel out and give zero instead of a division by zero.
    const Vec3 n = length > 0.00001f ? sum / length : Vec3(0.f);
    for (uint32_t i : members) smoothed[i] = n;
  }
  return smoothed;
}

void OutlineObj::CombineSubmeshes(Mesh& mesh, size_t materialCount) {
  if (mesh.SubmeshCount() == 1 || materialCount < size_t(mesh.SubmeshCount())) return;
  std::vector<uint32_t> all;
  for (const auto& sub : mesh.submeshes) all.insert(all.end(), sub.begin(), sub.end());
  // The added submesh holds all triangles in turn: lists of 6 and 3 indices gain a third of 9.
  mesh.AddSubmesh(std::move(all));
  mesh.MarkChanged();
}

void OutlineObj::LoadSmoothNormals() {
  for (MeshFilter* holder : Object().GetAllInChildren<MeshFilter>()) {
    Mesh* mesh = holder->mesh.get();
    // The insert reports false for an id already in the set, which skips meshes some component has
    // prepared.
    if (!mesh || !registeredMeshes.insert(mesh->Id()).second) continue;
    std::vector<Vec3> smoothed;
    for (size_t k = 0; k < bakeKeys.size() && k < bakeValues.size(); ++k)
      if (bakeKeys[k].get() == mesh) smoothed = bakeValues[k].data;
    // Baked normals count only if there is one per vertex; a missing or outdated bake is computed
    // here.
    if (smoothed.size() != mesh->positions.size()) smoothed = SmoothNormals(*mesh);
    mesh->SetUVs(3, std::move(smoothed));
    mesh->MarkChanged();
    if (MeshRenderer* r = holder->Object().Get<MeshRenderer>()) CombineSubmeshes(*mesh, r->materials.size());
  }
}

void OutlineObj::Bake() {
  bakeKeys.clear();
  bakeValues.clear();
  for (MeshFilter* holder : Object().GetAllInChildren<MeshFilter>(true)) {
    if (!holder->mesh || std::find(bakeKeys.begin(), bakeKeys.end(), holder->mesh) != bakeKeys.end()) continue;
    // Key and value are pushed together because LoadSmoothNormals pairs the two lists by index.
    bakeKeys.push_back(holder->mesh);
    bakeValues.push_back({SmoothNormals(*holder->mesh)});
  }
}
