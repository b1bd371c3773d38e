#include "platform/render/MaterialsFrom.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

void MaterialsFrom::OnStart() {
  m_own = Object().Get<MeshRenderer>();
  follow();
}

void MaterialsFrom::follow() {
  MeshRenderer* own = m_own;
  if (!source || !own) return;
  const std::vector<MaterialPtr>& from = source->materials;
  bool same = m_seen.size() == from.size();
  for (size_t i = 0; same && i < from.size(); ++i) same = m_seen[i] == from[i].get();
  if (same) return;
  m_seen.clear();
  for (const MaterialPtr& m : from) m_seen.push_back(m.get());
  own->materials.resize(slots.size());
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] >= 0 && size_t(slots[i]) < from.size()) own->materials[i] = from[size_t(slots[i])];
}
