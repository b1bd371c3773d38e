#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/DebugLine.h"
#include "platform/math/Math.h"

class PhysicsWorld;
class RigidBody;
struct PhysicsProxy;

// Triangles in the collider's local space (before its object's scale), indices 3 per triangle.
// A face whose (b - a) x (c - a) points upwards is a floor for the navigation builder.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
};

// What a collider adds to the navigation mesh when a scene loads.
enum class NavMeshRole : uint8_t {
  None,      // not part of the navigation mesh
  Walkable,  // its upward faces (up to the slope limit) can be walked on
  Obstacle,  // it blocks walking where it stands, whatever its faces
};

// The geometry of a collider in its object's space, before the object's scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vec3 size{1.f};  // box: full extents; sphere: x = radius; capsule (along y): x = radius, y = full height
  const TriangleMesh* mesh = nullptr;
  bool operator==(const ColliderShape&) const = default;
};

// A shape the physics world knows. On an object with a RigidBody the solid colliders of that
// object move with the body; elsewhere a collider stands where its placement is (moving it by
// code moves it). A trigger zone reports bodies entering and leaving it instead of blocking them.
// Switching the component off (SetEnabled(false)) or hiding its object takes it out of the world.
class Collider : public Component {
 public:
  // scene data (changes are picked up at the next physics step)
  Vec3 center{0.f};        // offset of the shape in the object's space, metres
  bool isTrigger = false;  // reports enter/exit instead of colliding
  float friction = 0.6f;   // [Limit: >= 0]
  float bounciness = 0.f;  // [Limit: 0..1]
  NavMeshRole navMesh = NavMeshRole::None;

  // queries
  virtual ColliderShape Shape() const = 0;
  RigidBody* AttachedBody() const;  // the enabled RigidBody on this object, if any
  bool InWorld() const { return m_world != nullptr; }

  // World-space geometry of the shape as it stands now (navigation building, debug views).
  // Round shapes are given as their bounding boxes.
  void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
  void AppendWireframe(std::vector<DebugLine>& lines, const Color& color) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* m_world = nullptr;
};
