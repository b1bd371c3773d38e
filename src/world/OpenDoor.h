#pragma once
#include "platform/core/Component.h"

// The shop's pair of entrance doors, swung open and shut by tweens. The blocker across the
// doorway and the trigger zone that opens them for passers-by come with the physics.
class OpenDoor : public Component {
 public:
  SceneObject* DoorLeft = nullptr;
  SceneObject* DoorRight = nullptr;

  void OpenDoors();
  void CloseDoors();
};
