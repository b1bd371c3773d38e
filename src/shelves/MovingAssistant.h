#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FurnitureContainer;

// The see-through ghost of a piece of furniture while the player places or moves it. It floats
// three metres ahead of the player, shows green where the piece may stand (over the placeable
// floor and touching nothing else) and red elsewhere, and offers the place button only while green.
class MovingAssistant : public Component {
 public:
  // scene data
  SceneObject* GreenMesh = nullptr;  ///< the look when placing is allowed
  SceneObject* RedMesh = nullptr;    ///< the look when it is not
  float height = 9.91f;              ///< metres: where the ghost floats

  // state
  int BarCode = 0;                   ///< the piece it stands for; set by the pool
  std::vector<Placement*> collisionsGOs;  ///< bodies overlapping its trigger zone
  Placement* PlayerTrans = nullptr;
  Placement* CameraTrans = nullptr;
  bool isinShop = false;  ///< overlaps one of the areas where furniture may stand
  // the furniture box a new piece came out of: it stays recorded until the piece is placed
  Ref<FurnitureContainer> FromBox;

  // operations
  void CheckAndAllowPlacing();
  bool PlacingAllowed() const;  // over the placeable floor and touching nothing else
  void EndAssist();  // the real piece where the ghost stands; the ghost goes back to the pool

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnTriggerEnter(SceneObject& other) override;
  void OnTriggerExit(SceneObject& other) override;

 private:
  void follow();
  std::vector<Placement*> m_areas;  // the listed bodies that are placeable floor
};
