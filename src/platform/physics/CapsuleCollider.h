#pragma once
#include "platform/physics/Collider.h"

// An upright capsule (people, the player).
class CapsuleCollider : public Collider {
 public:
  // scene data
  const float& radius = m_radius;  // metres, scaled by the larger of the object's x and z scales
  const float& height = m_height;  // full height along the object's y axis, caps included, metres
  void SetRadius(float v) { set(m_radius, v); }
  void SetHeight(float v) { set(m_height, v); }

  ColliderShape Shape() const override { return {ColliderShape::Kind::Capsule, Vec3(radius, height, radius), nullptr}; }

 private:
  float m_radius = 0.5f;
  float m_height = 2.f;
};
