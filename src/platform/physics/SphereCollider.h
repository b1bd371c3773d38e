#pragma once
#include "platform/physics/Collider.h"

// A sphere.
class SphereCollider : public Collider {
 public:
  // scene data
  const float& radius = m_radius;  // metres, scaled by the object's largest scale
  void SetRadius(float v) { set(m_radius, v); }

  ColliderShape Shape() const override { return {ColliderShape::Kind::Sphere, Vec3(radius, radius, radius), nullptr}; }

 private:
  float m_radius = 0.5f;
};
