#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/window/Screen.h"

namespace {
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
  return glm::perspective(glm::radians(std::clamp(CurrentFieldOfView(), 1.f, 179.f)), std::max(aspect, 1e-4f),
                          std::max(nearClipPlane, 1e-4f), std::max(farClipPlane, nearClipPlane + 1e-3f));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
  const float t = TanHalf(CurrentFieldOfView());
  const Vec3 local{(viewport.x * 2.f - 1.f) * t * Screen::Aspect(), (viewport.y * 2.f - 1.f) * t, 1.f};
  const Placement& p = Place();
  const Vec3 dir = glm::normalize(p.Rotation() * local);
  return {p.Position() + p.Rotation() * (local * nearClipPlane), dir};  // starts on the near plane
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  return ViewportPointToRay({s.x / float(std::max(1, Screen::width)), s.y / float(std::max(1, Screen::height))});
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Placement& p = Place();
  const Vec3 local = glm::inverse(p.Rotation()) * (world - p.Position());
  const float t = TanHalf(CurrentFieldOfView());
  const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
  const float nx = local.x / (z * t * Screen::Aspect()), ny = local.y / (z * t);
  return {(nx + 1.f) * 0.5f * float(Screen::width), (ny + 1.f) * 0.5f * float(Screen::height), local.z};
}

CameraView* CameraView::Showing() {
  CameraView* best = nullptr;
  for (CameraView* v : s_live)
    if (!best || v->priority > best->priority || (v->priority == best->priority && v->m_shownOrder > best->m_shownOrder))
      best = v;
  return best;
}

void CameraView::OnEnabled() {
  m_shownOrder = ++s_shownCounter;
  s_live.push_back(this);
}

void CameraView::OnDisabled() { std::erase(s_live, this); }
