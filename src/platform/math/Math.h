#pragma once
// World conventions, used by every placement, ray and camera:
//  - y is up; an object with no rotation faces +z (forward) with +x on its right. That makes
//    the world frame left-handed; the renderer flips z when it builds its view matrix.
//  - Euler angles are degrees, applied roll (z) first, then pitch (x), then yaw (y):
//    rotation = Ry(y) * Rx(x) * Rz(z). Positive yaw turns forward (+z) towards +x, positive
//    pitch tips forward down towards -y.
//  - Angles read back from a rotation lie in [0, 360); pitch comes back in [0, 90] or
//    [270, 360), so a triple with pitch in (90, 270) reads back as the equivalent triple.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;  ///< a plane: normal xyz, offset w
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Math {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr Vec3 Forward{0.f, 0.f, 1.f};
inline constexpr Vec3 Right{1.f, 0.f, 0.f};
inline constexpr Vec3 Up{0.f, 1.f, 0.f};
inline const Quat Identity{1.f, 0.f, 0.f, 0.f};

Quat FromEuler(const Vec3& degrees);  // see the convention above
Vec3 ToEuler(const Quat& rotation);   // each angle in [0, 360)
float WrapDegrees(float degrees);     // into [0, 360)
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);  // identity for a zero forward
float Angle(const Quat& a, const Quat& b);                  // degrees between two rotations
float Distance(const Vec3& a, const Vec3& b);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float Clamp01(float v);
}  // namespace Math
