#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class MeshRenderer;

// Keeps a renderer dressed like another: its material i is the source's material slots[i], and
// its cheaper look's list is lodFrom made from the source's list, picked up whenever the source's
// list changes (a person's arms and legs follow the outfit given to its body, and so do the far
// looks of all three, each drawn in one material painted with the outfit's colours). An empty
// slots list, or no lodFrom, leaves that list of the renderer's as it is.
class MaterialsFrom : public Component {
 public:
  // scene data
  MeshRenderer* source = nullptr;
  std::vector<int> slots;     ///< indices into the source's materials, one per own material
  std::function<std::vector<MaterialPtr>(const std::vector<MaterialPtr>&)> lodFrom;

 protected:
  void OnStart() override;
  void OnLateFrame() override { follow(); }

 private:
  void follow();
  std::vector<const Material*> m_seen;  // the source's list when last followed
  MeshRenderer* m_own = nullptr;        // this object's renderer, found at start
};
