#pragma once
#include <memory>

#include "platform/physics/Collider.h"

// A static triangle mesh (floors, counters, walls of odd shape). It never moves with a
// dynamic body: on an object with a RigidBody it is ignored, with a warning.
class MeshCollider : public Collider {
 public:
  // scene data
  const std::shared_ptr<const TriangleMesh>& mesh = m_mesh;  // shared between clones; not changed once set
  void SetMesh(std::shared_ptr<const TriangleMesh> v) { set(m_mesh, v); }

  ColliderShape Shape() const override { return {ColliderShape::Kind::Mesh, Vec3(1.f), mesh.get()}; }

 private:
  std::shared_ptr<const TriangleMesh> m_mesh;
};
