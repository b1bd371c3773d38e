/*
 * Builds a view-space direction at depth 1 through the pixel and rotates it into the world.
 */
#include "platform/physics/CameraView.h"

#include <cmath>

Ray CameraView::ScreenPointToRay(const Vec2& pixel, const Vec2& screenSize) const {
  const float w = screenSize.x > 0.f ? screenSize.x : 1.f;
  const float h = screenSize.y > 0.f ? screenSize.y : 1.f;
  const float ndcX = 2.f * pixel.x / w - 1.f;
  const float ndcY = 1.f - 2.f * pixel.y / h;
  // Pi / 360 both halves the full angle and converts it to radians.
  const float tanHalf = std::tan(verticalFov * Math::Pi / 360.f);
  const Vec3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, 1.f};
  return {position, glm::normalize(rotation * local)};
}
