#pragma once
#include <vector>

#include "platform/core/Component.h"

// The see-through ghost of a piece of furniture while the player places or moves it.
class MovingAssistant : public Component {
 public:
  SceneObject* GreenMesh = nullptr;  ///< the look when placing is allowed
  SceneObject* RedMesh = nullptr;    ///< the look when it is not
  int BarCode = 0;                   ///< the piece it stands for; set by the pool
  std::vector<Placement*> collisionsGOs;  ///< bodies overlapping its trigger zone
  Placement* PlayerTrans = nullptr;
  Placement* CameraTrans = nullptr;
  float height = 9.91f;   ///< metres: where the ghost floats
  bool isinShop = false;  ///< overlaps the area where furniture may stand
};
