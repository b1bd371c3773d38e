/*
 * Turns trigger events from players and customers into one-second door tweens, switching the
 * blocker as each swing begins, not when it ends.
 */
#include "world/OpenDoor.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"
#include "platform/physics/BoxCollider.h"

namespace {
bool OpensDoors(const SceneObject& other) { return other.CompareTag("Player") || other.CompareTag("Customer"); }
}  // namespace

void OpenDoor::OpenDoors() {
  if (boxCol) boxCol->SetEnabled(false);
  if (DoorLeft) Tweens::LocalRotate(DoorLeft->Place(), {0.f, 140.f, 0.f}, 1.f);
  if (DoorRight) Tweens::LocalRotate(DoorRight->Place(), {0.f, -140.f, 0.f}, 1.f);
}

void OpenDoor::CloseDoors() {
  if (boxCol) boxCol->SetEnabled(true);
  // Shut means zero local rotation, so both doors must be modelled closed at that angle; opening
  // turns them 140 degrees in opposite directions.
  if (DoorLeft) Tweens::LocalRotate(DoorLeft->Place(), {0.f, 0.f, 0.f}, 1.f);
  if (DoorRight) Tweens::LocalRotate(DoorRight->Place(), {0.f, 0.f, 0.f}, 1.f);
}

void OpenDoor::OnTriggerEnter(SceneObject& other) {
  if (OpensDoors(other)) OpenDoors();
}

void OpenDoor::OnTriggerExit(SceneObject& other) {
  if (OpensDoors(other)) CloseDoors();
}
