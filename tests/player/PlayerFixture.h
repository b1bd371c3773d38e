#pragma once
#include <memory>

#include "platform/physics/PhysicsFixture.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

// A physics scene with input and a player standing in it, built like the game's player: feet at
// the placement, a kinematic capsule, the eyes 1.6 m up.
class PlayerTest : public PhysicsTest {
 protected:
  static constexpr int kPlayerLayer = 8;
  static constexpr float kDt = 1.f / 60.f;

  InputSystem& input;
  PlayerTest() : input(addInput()) {}

  SceneObject& Wall(const std::string& name, const Vec3& centre, const Vec3& size) {
    SceneObject& o = engine.Create(name);
    o.Place().localPosition = centre;
    o.Add<BoxCollider>().size = size;
    return o;
  }

  ThirdPersonController& Player(const Vec3& feet, float yaw = 0.f) {
    SceneObject& o = engine.Create("Player");
    o.SetLayer(kPlayerLayer);
    o.Place().localPosition = feet;
    o.Place().SetLocalEuler({0.f, yaw, 0.f});
    auto& capsule = o.Add<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0.f, 0.9f, 0.f};
    o.Add<RigidBody>().isKinematic = true;
    o.Add<PlayerController>();
    SceneObject& eyes = engine.Create("Eyes", &o);
    eyes.Place().localPosition = {0.f, 1.6f, 0.f};
    auto& tpc = o.Add<ThirdPersonController>();
    tpc.CameraTarget = &eyes.Place();
    tpc.body.mask = kAllLayers & ~LayerBit(kPlayerLayer);
    return tpc;
  }

  void Run(float seconds, float dt = kDt) { Frames(int(seconds / dt + 0.5f), dt); }

 private:
  InputSystem& addInput() {
    auto system = std::make_unique<InputSystem>();
    InputSystem& ref = *system;
    engine.AddSystem(std::move(system));
    return ref;
  }
};
