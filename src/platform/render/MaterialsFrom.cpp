/*
 * Copies chosen materials from a source renderer into the one on its own object, and has lodFrom
 * build the cheaper look's list. Starting, enabling and SourceChanged() lead to follow(), which
 * does nothing while the source's list matches, pointer by pointer, the one last seen.
 */
#include "platform/render/MaterialsFrom.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

void MaterialsFrom::SourceChanged(const MeshRenderer& source) {
  for (MaterialsFrom* f : s_all)
    if (f->source == &source) f->follow();
}

MaterialsFrom::~MaterialsFrom() { std::erase(s_all, this); }

void MaterialsFrom::OnStart() {
  m_own = Object().Get<MeshRenderer>();
  m_started = true;
  follow();
}

void MaterialsFrom::OnEnabled() {
  if (m_started) follow();
}

void MaterialsFrom::follow() {
  MeshRenderer* own = m_own ? m_own : Object().Get<MeshRenderer>();
  if (!source || !own) return;
  const std::vector<MaterialPtr>& from = source->materials;
  bool same = m_seen.size() == from.size();
  for (size_t i = 0; same && i < from.size(); ++i) same = m_seen[i] == from[i].get();
  if (same) return;
  m_seen.clear();
  for (const MaterialPtr& m : from) m_seen.push_back(m.get());
  auto pick = [&](const std::vector<int>& chosen, std::vector<MaterialPtr>& into) {
    // Starting from the present list lets a slot with no such source index keep what it had: with
    // slots {0, 5} and two source materials, only entry 0 is replaced.
    std::vector<MaterialPtr> picked = into;
    picked.resize(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i)
      if (chosen[i] >= 0 && size_t(chosen[i]) < from.size()) picked[i] = from[size_t(chosen[i])];
    into = std::move(picked);  // after reading: the source may be this renderer itself
  };
  if (!slots.empty()) pick(slots, own->materials);
  if (lodFrom) own->lodMaterials = lodFrom(from);
}
