#pragma once
// The store scene steered the way a player does, through the input layer only: looking with
// the mouse axes, walking on the stick, pressing keys. Tests read the scene to steer and check.
#include <cmath>

#include "StoreFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "player/ThirdPersonController.h"

namespace Steering {
inline float Degrees(float radians) { return radians * 180.f / 3.14159265f; }
inline float Wrap180(float d) {
  d = std::fmod(d + 540.f, 360.f) - 180.f;
  return d;
}
}  // namespace Steering

class SteeringStoreTest : public StoreTest {
 protected:
  InputSystem& In() { return game->GetInput(); }
  ThirdPersonController& Tpc() { return *PlayerController::instance->Object().Get<ThirdPersonController>(); }
  Vec3 Feet() { return PlayerController::instance->Place().Position(); }
  Vec3 Eyes() { return Camera::Main()->Place().Position(); }
  void Frames(int n) { game->Advance(n); }
  void Seconds(float s) { game->AdvanceSeconds(s); }

  // turns the view onto a world point, the way a mouse would
  void LookAt(Vec3 target, bool level = false) {
    for (int i = 0; i < 6; ++i) {
      const Vec3 d = target - Eyes();
      const float yaw = Steering::Degrees(std::atan2(d.x, d.z));
      const float pitch = level ? 0.f : Steering::Degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
      const float dYaw = Steering::Wrap180(yaw - Tpc().CameraYaw()), dPitch = pitch - Tpc().CameraPitch();
      if (std::abs(dYaw) < 0.3f && std::abs(dPitch) < 0.3f) break;
      In().InjectAxis("Mouse X", dYaw / Tpc().LookSensitivity);
      In().InjectAxis("Mouse Y", -dPitch / Tpc().LookSensitivity);
      Frames(1);
      In().InjectAxis("Mouse X", 0.f);
      In().InjectAxis("Mouse Y", 0.f);
      Frames(1);
    }
  }
  // walks on the stick until the feet are within `near` metres of the point (across the floor)
  void WalkTo(Vec3 point, float near = 0.15f) {
    for (int frame = 0; frame < 900; ++frame) {
      const Vec3 d = point - Feet();
      if (std::hypot(d.x, d.z) < near) break;
      LookAt({point.x, Eyes().y, point.z}, true);
      In().InjectAxis("Vertical", std::hypot(d.x, d.z) < 0.6f ? 0.4f : 1.f);
      Frames(1);
    }
    In().InjectAxis("Vertical", 0.f);
    Seconds(0.3f);
  }
  void Press(Key key, float thenSeconds = 0.1f) {
    In().InjectKeyPress(key);
    Seconds(thenSeconds);
  }
  bool Shown(taskType t) { return Hud().AllBtns.at(size_t(t)).BtnGO->IsActive(); }
};
