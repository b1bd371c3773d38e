#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace Math {
namespace {
constexpr float kDeg = Pi / 180.f;
}

Quat FromEuler(const Vec3& d) {
  const Quat qy = glm::angleAxis(d.y * kDeg, Up);
  const Quat qx = glm::angleAxis(d.x * kDeg, Right);
  const Quat qz = glm::angleAxis(d.z * kDeg, Forward);
  return glm::normalize(qy * qx * qz);
}

float WrapDegrees(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0.f) a += 360.f;
  if (a >= 360.f) a = 0.f;  // -tiny + 360 rounds up to 360 in float
  return a;
}

Vec3 ToEuler(const Quat& q) {
  // m(r, c) of M = Ry Rx Rz:  m12 = -sin x,  (m02, m22) ~ (sin y, cos y),  (m10, m11) ~ (sin z, cos z)
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int r, int c) { return m[c][r]; };  // glm is column-major
  const float sx = std::clamp(-at(1, 2), -1.f, 1.f);
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // looking straight up or down: yaw and roll share an axis, keep roll 0
    x = sx > 0 ? Pi / 2 : -Pi / 2;
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.f;
  }
  return {WrapDegrees(x / kDeg), WrapDegrees(y / kDeg), WrapDegrees(z / kDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return Identity;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);  // left-handed: right = up x forward
  if (glm::dot(r, r) < 1e-12f)  // looking along up: keep +x on the right, as pitching would
    r = glm::cross(f.y > 0 ? Vec3(0, 0, -1) : Vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;  // columns: where +x, +y, +z go
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.f * std::acos(std::min(d, 1.f)) / kDeg;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
}  // namespace Math
