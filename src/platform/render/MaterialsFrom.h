#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

class MeshRenderer;

// Keeps a renderer dressed like another: its material i is the source's material slots[i],
// picked up whenever the source's list changes (a person's arms and legs follow the outfit
// given to its body).
class MaterialsFrom : public Component {
 public:
  // scene data
  MeshRenderer* source = nullptr;
  std::vector<int> slots;  ///< indices into the source's materials, one per own material

 protected:
  void OnStart() override;
  void OnLateFrame() override { follow(); }

 private:
  void follow();
  std::vector<const Material*> m_seen;  // the source's list when last followed
  MeshRenderer* m_own = nullptr;        // this object's renderer, found at start
};
