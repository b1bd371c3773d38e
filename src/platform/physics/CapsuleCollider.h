#pragma once
#include "platform/physics/Collider.h"

// An upright capsule (people, the player).
class CapsuleCollider : public Collider {
 public:
  // scene data
  float radius = 0.5f;  // metres, scaled by the larger of the object's x and z scales
  float height = 2.f;   // full height along the object's y axis, caps included, metres

  ColliderShape Shape() const override { return {ColliderShape::Kind::Capsule, Vec3(radius, height, radius), nullptr}; }
};
