#pragma once
#include "platform/math/Math.h"
#include "platform/physics/Physics.h"

// What a ray through the screen needs to know of a camera. The renderer's camera fills one
// in; headless tests make their own.
struct CameraView {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};  // looks along rotation * +z, +y up
  float verticalFov = 60.f;           // degrees, full angle. [Limit: 0 < value < 180]
  float aspect = 16.f / 9.f;          // width / height. [Limit: > 0]

  // The ray from the camera through a screen point given in pixels, origin at the top-left
  // corner and y growing downwards (as the window reports mouse and touch positions).
  // The centre of the screen gives the camera's forward direction.
  Ray ScreenPointToRay(const Vec2& pixel, const Vec2& screenSize) const;
};
