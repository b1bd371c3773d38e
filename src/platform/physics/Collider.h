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
  // scene data, read here and set through the setters (changes are picked up at the next
  // physics step; the setters tell the world which colliders to look at)
  const Vec3& center = m_center;           // offset of the shape in the object's space, metres
  const bool& isTrigger = m_isTrigger;     // reports enter/exit instead of colliding
  const float& friction = m_friction;      // [Limit: >= 0]
  const float& bounciness = m_bounciness;  // [Limit: 0..1]
  NavMeshRole navMesh = NavMeshRole::None;
  void SetCenter(const Vec3& v) { set(m_center, v); }
  void SetIsTrigger(bool v) { set(m_isTrigger, v); }
  void SetFriction(float v) { set(m_friction, v); }
  void SetBounciness(float v) { set(m_bounciness, v); }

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
  // Stores a field of the shape; a change is reported to the world holding the collider.
  template <class T> void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (m_world) shapeChanged();
  }

 private:
  friend class PhysicsWorld;
  void shapeChanged();
  PhysicsWorld* m_world = nullptr;
  Vec3 m_center{0.f};
  bool m_isTrigger = false;
  float m_friction = 0.6f;
  float m_bounciness = 0.f;
};
