/*
 * Turns a collider's shape into world-space geometry and keeps the physics world informed about
 * the collider. Both geometry methods read the object's placement and Shape() at the time of the
 * call and append to the caller's lists. Enabling attaches the collider to the engine's
 * PhysicsWorld, which sets m_world; while that is set, changed fields are reported through
 * shapeChanged, until disabling detaches it.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace {
// Where a shape stands in the world: local point p maps to origin + rotation * (scale * p).
struct ShapeFrame {
  Vec3 origin;
  Quat rotation;
  Vec3 scale;
  Vec3 operator()(const Vec3& p) const { return origin + rotation * (scale * p); }
};

constexpr int kCircleSegments = 16;

// The extents a round shape is given when it is treated as a box.
Vec3 BoundingSize(const ColliderShape& s, const Vec3& scale) {
  const Vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Sphere: {
      const float d = 2.f * s.size.x * std::max({a.x, a.y, a.z});
      // Divided by the scale because ShapeFrame multiplies it back in: radius 0.5 under scale (2,
      // 1, 1) gives d = 2 and a local size of (1, 2, 2), which is 2 on each axis in the world. The
      // floor of 1e-6 avoids dividing by a zero scale.
      return Vec3(d) / glm::max(a, Vec3(1e-6f));
    }
    case ColliderShape::Kind::Capsule: {
      const float r = s.size.x * std::max(a.x, a.z);
      // Never shorter than its two caps: radius 0.5 and height 2 under a y scale of 0.25 would be
      // 0.5 high, so 2r = 1 is used.
      const float h = std::max(s.size.y * a.y, 2.f * r);
      return Vec3(2.f * r, h, 2.f * r) / glm::max(a, Vec3(1e-6f));
    }
    default: return s.size;
  }
}

// Draws an arc as kCircleSegments chords, from u towards v; u and v must be unit length and
// perpendicular, or it comes out as an ellipse.
void Circle(std::vector<DebugLine>& lines, const Color& color, const Vec3& centre, const Vec3& u, const Vec3& v,
            float radius, float fromAngle = 0.f, float toAngle = 2.f * Math::Pi) {
  const float step = (toAngle - fromAngle) / kCircleSegments;
  Vec3 prev = centre + radius * (std::cos(fromAngle) * u + std::sin(fromAngle) * v);
  for (int i = 1; i <= kCircleSegments; ++i) {
    const float a = fromAngle + step * float(i);
    const Vec3 next = centre + radius * (std::cos(a) * u + std::sin(a) * v);
    lines.push_back({prev, next, color});
    prev = next;
  }
}
}  // namespace

void Collider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
  const Placement& place = Place();
  const ShapeFrame frame{place.Position(), place.Rotation(), place.LossyScale()};
  const ColliderShape shape = Shape();
  if (shape.kind == ColliderShape::Kind::Mesh) {
    if (!shape.mesh) return;
    // The lists may already hold other colliders' geometry, so indices are shifted: with 8
    // vertices present, local index 2 becomes 10.
    const int base = int(vertices.size());
    for (const Vec3& v : shape.mesh->vertices) vertices.push_back(frame(center + v));
    for (size_t i = 0; i + 2 < shape.mesh->indices.size(); i += 3) {
      const uint32_t a = shape.mesh->indices[i], b = shape.mesh->indices[i + 1], c = shape.mesh->indices[i + 2];
      const size_t n = shape.mesh->vertices.size();
      // Tested before the shift, as a bad index could otherwise land on a vertex outside this
      // mesh. Only the triangle is dropped; the vertices stay.
      if (a >= n || b >= n || c >= n) continue;
      indices.insert(indices.end(), {base + int(a), base + int(b), base + int(c)});
    }
    return;
  }
  const Vec3 half = BoundingSize(shape, frame.scale) * 0.5f;
  const int base = int(vertices.size());
  for (int i = 0; i < 8; ++i)
    vertices.push_back(frame(center + half * Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f)));
  // corner i has x from bit 0, y from bit 1, z from bit 2; two triangles per face, wound so
  // that (b - a) x (c - a) points out of the box (the navigation builder reads faces that way)
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

void Collider::AppendWireframe(std::vector<DebugLine>& lines, const Color& color) const {
  const Placement& place = Place();
  const ShapeFrame frame{place.Position(), place.Rotation(), place.LossyScale()};
  const ColliderShape shape = Shape();
  const Vec3 a = glm::abs(frame.scale);
  const Vec3 c = frame(center);
  const Vec3 x = frame.rotation * Math::Right, y = frame.rotation * Math::Up, z = frame.rotation * Math::Forward;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = shape.size * 0.5f;
      // Corners whose numbers differ in one bit share an edge. Drawing only from the end with the
      // bit clear gives each of the 12 edges once: corner 0 draws three, corner 7 none.
      for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
          if (!(i & bit)) {
            auto corner = [&](int k) {
              return frame(center + half * Vec3(k & 1 ? 1.f : -1.f, k & 2 ? 1.f : -1.f, k & 4 ? 1.f : -1.f));
            };
            lines.push_back({corner(i), corner(i | bit), color});
          }
      return;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = shape.size.x * std::max({a.x, a.y, a.z});
      Circle(lines, color, c, x, z, r);
      Circle(lines, color, c, x, y, r);
      Circle(lines, color, c, y, z, r);
      return;
    }
    case ColliderShape::Kind::Capsule: {
      const float r = shape.size.x * std::max(a.x, a.z);
      // From the centre to each cap's centre: height 2 and radius 0.5 give 1 - 0.5 = 0.5. At 0 the
      // caps meet and the capsule is drawn as a sphere.
      const float halfSpan = std::max(0.f, shape.size.y * a.y * 0.5f - r);
      const Vec3 top = c + y * halfSpan, bottom = c - y * halfSpan;
      Circle(lines, color, top, x, z, r);
      Circle(lines, color, bottom, x, z, r);
      for (const Vec3& side : {x, -x, z, -z}) lines.push_back({top + side * r, bottom + side * r, color});
      // With y as the second axis, angles 0 to Pi bulge upwards for the top cap and Pi to 2 Pi
      // downwards for the bottom one.
      Circle(lines, color, top, x, y, r, 0.f, Math::Pi);
      Circle(lines, color, top, z, y, r, 0.f, Math::Pi);
      Circle(lines, color, bottom, x, y, r, Math::Pi, 2.f * Math::Pi);
      Circle(lines, color, bottom, z, y, r, Math::Pi, 2.f * Math::Pi);
      return;
    }
    case ColliderShape::Kind::Mesh: {
      std::vector<Vec3> verts;
      std::vector<int> tris;
      // The vertices come back already in world space, so they are not put through frame again.
      AppendTriangles(verts, tris);
      for (size_t i = 0; i + 2 < tris.size(); i += 3)
        for (int e = 0; e < 3; ++e)
          lines.push_back({verts[size_t(tris[i + size_t(e)])], verts[size_t(tris[i + size_t((e + 1) % 3)])], color});
      return;
    }
  }
}

RigidBody* Collider::AttachedBody() const {
  auto* body = Object().Get<RigidBody>();
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

// Needs m_world set, which set() checks. This only queues the object; the rebuild waits for the
// next physics step, so several setters cost one rebuild.
void Collider::shapeChanged() { m_world->SettingsSet(Object()); }

void Collider::OnEnabled() { PhysicsWorld::Of(GetEngine()).Attach(*this); }
void Collider::OnDisabled() {
  if (m_world) m_world->Detach(*this);
}
