#pragma once
#include "platform/physics/Collider.h"

// A sphere.
class SphereCollider : public Collider {
 public:
  // scene data
  float radius = 0.5f;  // metres, scaled by the object's largest scale

  ColliderShape Shape() const override { return {ColliderShape::Kind::Sphere, Vec3(radius, radius, radius), nullptr}; }
};
