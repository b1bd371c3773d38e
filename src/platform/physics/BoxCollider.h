#pragma once
#include "platform/physics/Collider.h"

// An axis-aligned box in its object's space (it turns with the object).
class BoxCollider : public Collider {
 public:
  // scene data
  Vec3 size{1.f};  // full extents in the object's space, metres

  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size, nullptr}; }
};
