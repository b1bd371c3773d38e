/*
 * Assembles the player object and a child at eye level, sizing the collider and the controller's
 * body from the same two constants so they agree.
 */
#include "content/PlayerRig.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

SceneObject& PlayerRig::Build(Scene& scene, Vec3 feet, float yawDegrees) {
  constexpr float kRadius = 0.3f, kHeight = 1.8f;
  SceneObject& player = scene.Create("Player");
  player.SetTag("Player");
  player.SetLayer(Layer);
  player.Place().SetLocalPosition(feet);
  player.Place().SetLocalEuler({0.f, yawDegrees, 0.f});
  auto& capsule = player.Add<CapsuleCollider>();
  capsule.SetRadius(kRadius);
  capsule.SetHeight(kHeight);
  // Half the height, 0.9 m, puts the capsule's bottom at the feet and its top at 1.8 m.
  capsule.SetCenter({0.f, kHeight * 0.5f, 0.f});
  player.Add<RigidBody>().SetIsKinematic(true);
  player.Add<PlayerController>();
  SceneObject& eyes = scene.Create("PlayerCameraRoot", &player);
  eyes.Place().SetLocalPosition({0.f, EyeHeight, 0.f});
  auto& tpc = player.Add<ThirdPersonController>();
  tpc.CameraTarget = &eyes.Place();
  tpc.body.radius = kRadius;
  tpc.body.height = kHeight;
  // Clears only bit 8, or the movement could collide with the player's own capsule.
  tpc.body.mask = kAllLayers & ~LayerBit(Layer);
  return player;
}
