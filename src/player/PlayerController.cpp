/*
 * Registers the player's root as the shared instance and sets its position and rotation on
 * request.
 */
#include "player/PlayerController.h"

#include "platform/core/Placement.h"

void PlayerController::OnCreated() { ClaimInstance(instance, this); }

void PlayerController::OnDestroyed() { ReleaseInstance(instance, this); }

void PlayerController::SetTrans(Vec3 pos, Vec3 rot) {
  Place().SetPosition(pos);
  Place().SetEuler(rot);
}
