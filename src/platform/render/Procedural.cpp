/*
 * Makes basic solids and joins placed parts into one model. A shape function pushes vertices into
 * a Builder, connects them through Grid() or Triangle(), and calls Finish(), which moves the
 * arrays out and leaves the Builder spent. Triangle() takes the winding from the vertex normals,
 * so shapes may list corners in either order but must supply outward normals. ModelBuilder only
 * records parts and their transforms; Build() appends them to a new mesh with one submesh for each
 * distinct material.
 */
#include "platform/render/Procedural.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"

namespace {
// Collects vertices and triangles; every triangle is wound so it faces along its vertices'
// normals (clockwise seen from outside).
struct Builder {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> tris;

  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return uint32_t(positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    // degenerate: a pole's sliver, whose two corners at the pole lie a rounding error apart
    const float longest = std::max({glm::dot(positions[b] - positions[a], positions[b] - positions[a]),
                                    glm::dot(positions[c] - positions[a], positions[c] - positions[a]),
                                    glm::dot(positions[c] - positions[b], positions[c] - positions[b])});
    // Both sides scale with the fourth power of length, so the test does not depend on the model's
    // size: a triangle is dropped when its height over the longest side is at most 1/10000 of that
    // side.
    if (glm::dot(face, face) <= 1e-8f * longest * longest) return;
    const Vec3 n = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, n) < 0.f) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  // a grid of (cols + 1) x (rows + 1) vertices starting at `first`, row-major
  void Grid(uint32_t first, int cols, int rows) {
    // Vertices per row, one more than the cells. With 2 columns the stride is 3, so the cell at
    // row 1, column 0 has corners 3, 4, 6 and 7 counted from first.
    const uint32_t stride = uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        const uint32_t a = first + uint32_t(r) * stride + uint32_t(c);
        Triangle(a, a + stride, a + stride + 1);
        Triangle(a, a + stride + 1, a + 1);
      }
  }
  MeshPtr Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->positions = std::move(positions);
    mesh->normals = std::move(normals);
    mesh->SetUVs(0, uvs);
    mesh->AddSubmesh(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
  }
};

// the six faces: outward normal and the face's up direction seen from outside
struct Face {
  Vec3 n, up;
};
constexpr Face kFaces[6] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                            {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};

// Coordinates along one side of a rounded box: the flat middle and `segments` steps into each
// rounded edge.
std::vector<float> EdgeSteps(float half, float radius, int segments) {
  // For half 1, radius 0.2 and 2 segments this gives -1, -0.9, -0.8, 0.8, 0.9, 1; the wide gap is
  // the flat middle.
  std::vector<float> t;
  for (int k = 0; k <= segments; ++k) t.push_back(-half + radius * float(k) / float(segments));
  for (int k = 0; k <= segments; ++k) t.push_back(half - radius + radius * float(k) / float(segments));
  // With no radius the steps would pile up on the two ends and make cells without area.
  if (radius <= 0.f) t = {-half, half};
  return t;
}
}  // namespace

namespace Meshes {
MeshPtr Box(const Vec3& size) { return RoundedBox(size, 0.f, 1); }

MeshPtr RoundedBox(const Vec3& size, float radius, int segments) {
  // The minimum size keeps each half extent above zero, since the texture coordinates divide by
  // it.
  const Vec3 half = glm::max(size, Vec3(1e-4f)) * 0.5f;
  // A radius beyond the smallest half extent would make inner negative and turn the clamp range
  // below inside out.
  radius = std::clamp(radius, 0.f, std::min({half.x, half.y, half.z}));
  segments = std::max(1, segments);
  const Vec3 inner = half - Vec3(radius);
  Builder b;
  for (const Face& f : kFaces) {
    const Vec3 right = glm::cross(f.n, f.up);  // left-handed: right = up x forward, forward = -n
    // The axes are unit vectors along x, y or z, so this picks out the one matching half extent.
    auto axisHalf = [&](const Vec3& axis) { return glm::dot(glm::abs(axis), half); };
    const std::vector<float> us = EdgeSteps(axisHalf(right), radius, segments);
    const std::vector<float> vs = EdgeSteps(axisHalf(f.up), radius, segments);
    const uint32_t first = uint32_t(b.positions.size());
    const float hu = axisHalf(right), hv = axisHalf(f.up);
    for (float v : vs)
      for (float u : us) {
        const Vec3 p = f.n * axisHalf(f.n) + right * u + f.up * v;
        // The nearest point of the box shrunk by the radius. Stepping out from it by the radius
        // rounds edges and corners, while points in the flat middle land back on the face. With
        // half 1 and radius 0.2, the corner (1, 1, 1) has its core at 0.8 on each axis and ends
        // near 0.915.
        const Vec3 core = glm::clamp(p, -inner, inner);
        const Vec3 d = p - core;
        const Vec3 n = radius > 0.f && glm::dot(d, d) > 1e-12f ? glm::normalize(d) : f.n;
        b.Vertex(radius > 0.f ? core + n * radius : p, n, {(u + hu) / (2.f * hu), (v + hv) / (2.f * hv)});
      }
    b.Grid(first, int(us.size()) - 1, int(vs.size()) - 1);
  }
  return b.Finish(radius > 0.f ? "RoundedBox" : "Box");
}

MeshPtr Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Builder b;
  const uint32_t side = uint32_t(b.positions.size());
  // Each row stores its first position again at the end, with u 1 instead of 0; a shared vertex
  // would squeeze the whole picture backwards into the last column.
  for (int row = 0; row <= 1; ++row)
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.f * Math::Pi * float(i) / float(segments);
      const Vec3 n{std::sin(a), 0.f, std::cos(a)};
      b.Vertex(n * radius + Vec3(0.f, row ? h : -h, 0.f), n, {float(i) / float(segments), float(row)});
    }
  b.Grid(side, segments, 1);
  for (float y : {-h, h}) {
    const Vec3 n{0.f, y > 0 ? 1.f : -1.f, 0.f};
    // The caps have their own rim vertices because their normals point along y, while the side's
    // point outwards; sharing them would smooth the sharp edge.
    const uint32_t centre = b.Vertex({0.f, y, 0.f}, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.f * Math::Pi * float(i) / float(segments);
      b.Vertex({std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int i = 0; i < segments; ++i) b.Triangle(centre, centre + 1 + uint32_t(i), centre + 2 + uint32_t(i));
  }
  return b.Finish("Cylinder");
}

MeshPtr Sphere(float radius, int segments, int rings) {
  // Here rings spans pole to pole, but Capsule() counts them per cap, so the number is halved and
  // rounded up: 5 becomes 3. A height of two radii leaves no straight part.
  return Capsule(radius, 2.f * radius, std::max(3, segments), std::max(1, (std::max(2, rings) + 1) / 2));
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(1, rings);
  // A height below two radii gives 0, so the result is a full sphere and taller than asked: radius
  // 1 with height 1 comes out 2 high.
  const float middle = std::max(0.f, height * 0.5f - radius);  // half the straight part
  Builder b;
  const uint32_t first = uint32_t(b.positions.size());
  // latitude rows from the bottom pole to the top one; the equator appears twice when there
  // is a straight part, once on each cap
  std::vector<std::pair<float, float>> rows;  // (latitude, y offset)
  for (int j = 0; j <= rings; ++j) rows.push_back({-Math::Pi / 2 + Math::Pi / 2 * float(j) / float(rings), -middle});
  for (int j = middle > 0.f ? 0 : 1; j <= rings; ++j) rows.push_back({Math::Pi / 2 * float(j) / float(rings), middle});
  const float total = 2.f * (middle + radius);
  for (const auto& [lat, offset] : rows)
    for (int i = 0; i <= segments; ++i) {
      const float lon = 2.f * Math::Pi * float(i) / float(segments);
      const Vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
      const Vec3 p = n * radius + Vec3(0.f, offset, 0.f);
      b.Vertex(p, n, {float(i) / float(segments), (p.y + total * 0.5f) / total});
    }
  b.Grid(first, segments, int(rows.size()) - 1);
  return b.Finish(middle > 0.f ? "Capsule" : "Sphere");
}

// Lies flat in x and z, centred on the origin and facing up; size.y is its depth along z.
MeshPtr Plane(const Vec2& size, int subdivisions) {
  subdivisions = std::max(1, subdivisions);
  Builder b;
  for (int r = 0; r <= subdivisions; ++r)
    for (int c = 0; c <= subdivisions; ++c) {
      const float u = float(c) / float(subdivisions), v = float(r) / float(subdivisions);
      b.Vertex({(u - 0.5f) * size.x, 0.f, (v - 0.5f) * size.y}, {0.f, 1.f, 0.f}, {u, v});
    }
  b.Grid(0, subdivisions, subdivisions);
  return b.Finish("Plane");
}
}  // namespace Meshes

ModelBuilder& ModelBuilder::Add(const MeshPtr& part, MaterialPtr material, const Vec3& position, const Vec3& euler,
                                const Vec3& scale) {
  if (!part) return *this;
  // Applied to a vertex from right to left: scale, rotation, then translation, so the position is
  // not itself scaled or turned.
  const Mat4 t = glm::scale(glm::translate(Mat4(1.f), position) * glm::mat4_cast(Math::FromEuler(euler)), scale);
  m_parts.push_back({part, std::move(material), t, m_joint});
  return *this;
}

ModelBuilder& ModelBuilder::InPart(int part) {
  // Add() copies this number into each part, so it holds for later parts until changed. The clamp
  // fits it into the byte stored per vertex.
  m_joint = uint8_t(std::clamp(part, 0, 255));
  return *this;
}

ModelBuilder::Model ModelBuilder::Build(std::string name) const {
  Model model;
  model.mesh = std::make_shared<Mesh>();
  model.mesh->name = std::move(name);
  for (const Part& p : m_parts) {
    // Materials match by pointer, so two separate but equal ones get a submesh each. The list
    // grows in order of first use, which keeps material i paired with submesh i.
    auto it = std::find(model.materials.begin(), model.materials.end(), p.material);
    const int sub = int(it - model.materials.begin());
    if (it == model.materials.end()) model.materials.push_back(p.material);
    const size_t from = model.mesh->positions.size();
    model.mesh->Append(*p.mesh, p.transform, sub);
    // Part 0 leaves the numbers as Append() stored them; any other part overwrites those the added
    // mesh brought along.
    if (p.joint == 0) continue;
    // Append() leaves the list empty while neither mesh has parts, so earlier vertices may first
    // get their part 0 here.
    model.mesh->parts.resize(model.mesh->positions.size(), 0);
    std::fill(model.mesh->parts.begin() + std::ptrdiff_t(from), model.mesh->parts.end(), p.joint);
  }
  return model;
}

MeshRenderer& ModelBuilder::AddTo(SceneObject& object, std::string name) const {
  Model m = Build(std::move(name));
  return AddMesh(object, std::move(m.mesh), std::move(m.materials));
}
