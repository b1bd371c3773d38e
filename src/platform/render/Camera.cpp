/*
 * Keeps lists of the enabled cameras and fixed views, from which Main() and Showing() pick, and
 * converts between world space and the screen. Views, rays and projected points share the current
 * field of view, so they agree while it is blending.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/window/Screen.h"

namespace {
// The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
float TanHalf(float fovDegrees) { return std::tan(glm::radians(std::clamp(fovDegrees, 1.f, 179.f)) * 0.5f); }
}  // namespace

Camera* Camera::Main() {
  for (Camera* c : s_live)
    if (c->Object().CompareTag("MainCamera")) return c;
  return s_live.empty() ? nullptr : s_live.front();
}

void Camera::OnEnabled() { s_live.push_back(this); }
void Camera::OnDisabled() { std::erase(s_live, this); }

Mat4 Camera::ViewMatrix() const {
  const Placement& p = Place();
  const Mat4 world = glm::translate(Mat4(1.f), p.Position()) * glm::mat4_cast(p.Rotation());
  // GL looks down -z in a right-handed frame; mirroring z maps our forward (+z) onto it
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The limits keep the projection from dividing by zero: with a near plane of 0.05 and a far
  // plane of 0.01, the far one becomes 0.051.
  return glm::perspective(glm::radians(std::clamp(CurrentFieldOfView(), 1.f, 179.f)), std::max(aspect, 1e-4f),
                          std::max(nearClipPlane, 1e-4f), std::max(farClipPlane, nearClipPlane + 1e-3f));
}

CameraView Camera::View() const {
  return {Place().Position(), Place().Rotation(), std::clamp(CurrentFieldOfView(), 1.f, 179.f), Screen::Aspect()};
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  // the view measures pixels from the top-left corner, y down
  return View().ScreenPointToRay({viewport.x, 1.f - viewport.y}, {1.f, 1.f});
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  // A screen without area counts as one pixel, so the size handed on is never zero.
  const Vec2 size{float(std::max(1, Screen::width)), float(std::max(1, Screen::height))};
  return View().ScreenPointToRay({s.x, size.y - s.y}, size);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Placement& p = Place();
  const Vec3 local = glm::inverse(p.Rotation()) * (world - p.Position());
  const float t = TanHalf(CurrentFieldOfView());
  // A point level with the camera would divide by zero. The returned z stays the true one; when it
  // is negative the point is behind and its x and y come out mirrored.
  const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  const float nx = local.x / (z * t * Screen::Aspect()), ny = local.y / (z * t);
  return {(nx + 1.f) * 0.5f * float(Screen::width), (ny + 1.f) * 0.5f * float(Screen::height), local.z};
}

FixedView* FixedView::Showing() {
  FixedView* best = nullptr;
  for (FixedView* v : s_live)
    if (!best || v->priority > best->priority || (v->priority == best->priority && v->m_shownOrder > best->m_shownOrder))
      best = v;
  return best;
}

void FixedView::OnEnabled() {
  // The counter only grows, so a view switched off and on again ranks as the last shown among
  // equal priorities.
  m_shownOrder = ++s_shownCounter;
  s_live.push_back(this);
}

void FixedView::OnDisabled() { std::erase(s_live, this); }
