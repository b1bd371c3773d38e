#pragma once
#include "platform/math/Math.h"

class Scene;
class SceneObject;

// The player character as every scene builds it: feet at the placement, a person-sized
// kinematic capsule the trigger zones see, the character controller with the eyes 1.6 m up
// (the camera's follow target), on its own layer that its movement ignores.
namespace PlayerRig {
inline constexpr int Layer = 8;
inline constexpr float EyeHeight = 1.6f;  ///< metres
SceneObject& Build(Scene& scene, Vec3 feet, float yawDegrees);
}  // namespace PlayerRig
