/*
 * Looks up the mesh a renderer draws and keeps the list of enabled renderers. mesh() remembers its
 * MeshFilter once found and searches again while there is none. Each renderer stores its own place
 * in s_live, so leaving the list needs no search.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"

const MeshPtr& MeshRenderer::mesh() const {
  static const MeshPtr kNone;
  if (!m_filter) m_filter = Object().Get<MeshFilter>();
  return m_filter ? m_filter->mesh : kNone;
}

void MeshRenderer::SetMaterial(MaterialPtr m) {
  if (materials.empty()) materials.push_back(std::move(m));
  else materials.front() = std::move(m);
}

void MeshRenderer::OnEnabled() {
  m_liveIndex = s_live.size();
  s_live.push_back(this);
}

void MeshRenderer::OnDisabled() {
  if (m_liveIndex >= s_live.size() || s_live[m_liveIndex] != this) return;
  // swap-remove keeps disabling O(1); draw order does not depend on this list's order
  s_live[m_liveIndex] = s_live.back();
  // The moved renderer must learn its new place, or its own removal would fail the check above.
  s_live[m_liveIndex]->m_liveIndex = m_liveIndex;
  s_live.pop_back();
  m_liveIndex = size_t(-1);
}

MeshRenderer& AddMesh(SceneObject& object, MeshPtr mesh, MaterialPtr material) {
  return AddMesh(object, std::move(mesh), std::vector<MaterialPtr>{std::move(material)});
}

MeshRenderer& AddMesh(SceneObject& object, MeshPtr mesh, std::vector<MaterialPtr> materials) {
  object.Add<MeshFilter>(std::move(mesh));
  return object.Add<MeshRenderer>(std::move(materials));
}
