#pragma once
#include "platform/physics/Collider.h"

// An axis-aligned box in its object's space (it turns with the object).
class BoxCollider : public Collider {
 public:
  // scene data
  const Vec3& size = m_size;  // full extents in the object's space, metres
  void SetSize(const Vec3& v) { set(m_size, v); }

  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size, nullptr}; }

 private:
  Vec3 m_size{1.f};
};
