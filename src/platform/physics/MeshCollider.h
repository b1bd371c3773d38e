#pragma once
#include <memory>

#include "platform/physics/Collider.h"

// A static triangle mesh (floors, counters, walls of odd shape). It never moves with a
// dynamic body: on an object with a RigidBody it is ignored, with a warning.
class MeshCollider : public Collider {
 public:
  // scene data
  std::shared_ptr<const TriangleMesh> mesh;  // shared between clones; not changed once set

  ColliderShape Shape() const override { return {ColliderShape::Kind::Mesh, Vec3(1.f), mesh.get()}; }
};
