#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class MeshRenderer;

// Keeps a renderer dressed like another: its material i is the source's material slots[i], and
// its cheaper look's material i the source's lodSlots[i], picked up whenever the source's list
// changes (a person's arms and legs follow the outfit given to its body, and so does the body's
// own cheaper look). An empty slots list leaves the renderer's own materials as they are.
class MaterialsFrom : public Component {
 public:
  // scene data
  MeshRenderer* source = nullptr;
  std::vector<int> slots;     ///< indices into the source's materials, one per own material
  std::vector<int> lodSlots;  ///< the same for the materials of the renderer's cheaper look

 protected:
  void OnStart() override;
  void OnLateFrame() override { follow(); }

 private:
  void follow();
  std::vector<const Material*> m_seen;  // the source's list when last followed
  MeshRenderer* m_own = nullptr;        // this object's renderer, found at start
};
