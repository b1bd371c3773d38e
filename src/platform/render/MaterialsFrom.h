#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class MeshRenderer;

// Keeps a renderer dressed like another: its material i is the source's material slots[i], and
// its cheaper look's list is lodFrom made from the source's list (a person's arms and legs follow
// the outfit given to its body, and so do the far looks of all three, each drawn in one material
// painted with the outfit's colours). It follows when it starts, when it is shown again, and when
// the code that changes a source's list says so (SourceChanged): a source's list changes seldom
// (a person dressed by the pool), so nothing watches it frame by frame. An empty slots list, or
// no lodFrom, leaves that list of the renderer's as it is.
class MaterialsFrom : public Component {
 public:
  MaterialsFrom() { s_all.push_back(this); }
  ~MaterialsFrom() override;

  // scene data
  MeshRenderer* source = nullptr;
  std::vector<int> slots;     ///< indices into the source's materials, one per own material
  std::function<std::vector<MaterialPtr>(const std::vector<MaterialPtr>&)> lodFrom;

  // Every follower of `source`, shown or hidden, takes up its list as it now is.
  static void SourceChanged(const MeshRenderer& source);

 protected:
  void OnStart() override;
  void OnEnabled() override;

 private:
  void follow();
  std::vector<const Material*> m_seen;  // the source's list when last followed
  MeshRenderer* m_own = nullptr;        // this object's renderer, found at start
  bool m_started = false;

  static inline std::vector<MaterialsFrom*> s_all;  // every follower that exists
};
