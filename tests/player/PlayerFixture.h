/*
 * Lets tests stand a player built by PlayerRig among box-collider walls and step the scene in
 * whole frames, with input as a system of the same scene.
 */
#pragma once
#include "content/PlayerRig.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsFixture.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

// A physics scene with input and the game's player standing in it.
class PlayerTest : public PhysicsTest {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  InputSystem& input = AddSystem<InputSystem>();

  SceneObject& Wall(const std::string& name, const Vec3& centre, const Vec3& size) {
    SceneObject& o = engine.Create(name);
    o.Place().SetLocalPosition(centre);
    o.Add<BoxCollider>().SetSize(size);
    return o;
  }

  ThirdPersonController& Player(const Vec3& feet, float yaw = 0.f) {
    return *PlayerRig::Build(engine.CurrentScene(), feet, yaw).Get<ThirdPersonController>();
  }

  // Adding a half rounds to the nearest frame: 0.3 s at 1/60 is 18 frames, where plain truncation
  // could drop one to float error.
  void Run(float seconds, float dt = kDt) { Frames(int(seconds / dt + 0.5f), dt); }
};
