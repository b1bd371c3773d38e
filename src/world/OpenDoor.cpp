#include "world/OpenDoor.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Tween.h"

void OpenDoor::OpenDoors() {
  if (DoorLeft) Tweens::LocalRotate(DoorLeft->Place(), {0.f, 140.f, 0.f}, 1.f);
  if (DoorRight) Tweens::LocalRotate(DoorRight->Place(), {0.f, -140.f, 0.f}, 1.f);
}

void OpenDoor::CloseDoors() {
  if (DoorLeft) Tweens::LocalRotate(DoorLeft->Place(), {0.f, 0.f, 0.f}, 1.f);
  if (DoorRight) Tweens::LocalRotate(DoorRight->Place(), {0.f, 0.f, 0.f}, 1.f);
}
