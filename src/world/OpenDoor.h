#pragma once
#include "platform/core/Component.h"

class BoxCollider;

// The shop's pair of entrance doors, swung open and shut by tweens. A solid blocker stands in
// the doorway while they are shut; the trigger zone on this object opens them for the player
// and for customers, and the first of them to leave shuts them again.
class OpenDoor : public Component {
 public:
  SceneObject* DoorLeft = nullptr;
  SceneObject* DoorRight = nullptr;
  BoxCollider* boxCol = nullptr;  ///< the blocker across the doorway, on while shut

  void OpenDoors();
  void CloseDoors();

 protected:
  void OnTriggerEnter(SceneObject& other) override;
  void OnTriggerExit(SceneObject& other) override;
};
