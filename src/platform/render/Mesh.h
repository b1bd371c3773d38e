#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

// Axis-aligned box in a mesh's own space.
struct Bounds {
  Vec3 min{0.f};
  Vec3 max{0.f};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Extents() const { return (max - min) * 0.5f; }
};

// Triangle mesh data: positions with normals, up to four texture-coordinate channels and
// submeshes (index lists drawn with one material each). Front faces wind clockwise seen from
// outside, as in every left-handed world. Shared between renderers through
// std::shared_ptr; the renderer uploads it on first use and again after MarkChanged().
class Mesh {
 public:
  static constexpr int kUvChannels = 4;

  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;                          // one per position, or empty
  // Texture-coordinate channels, each one per position or empty. x and y are the usual
  // coordinates; a channel may carry a third component (the outline keeps smoothed normals
  // in channel 3).
  std::array<std::vector<Vec3>, kUvChannels> uv;
  std::vector<std::vector<uint32_t>> submeshes;       // triangles as index triples
  // The rigid part each vertex moves with, one per position, or empty (all part 0): a figure's
  // body and limbs in one mesh, each part's vertices in that part's own space, drawn in one go
  // with every part at its own placement (MeshRenderer::joints).
  std::vector<uint8_t> parts;

  // building
  int VertexCount() const { return int(positions.size()); }
  int SubmeshCount() const { return int(submeshes.size()); }
  int PartCount() const;  // 1 + the highest part a vertex names
  int AddSubmesh(std::vector<uint32_t> triangles);  // returns its index
  void SetUVs(int channel, const std::vector<Vec2>& coords);  // third component 0
  void SetUVs(int channel, std::vector<Vec3> coords);
  void RecalculateNormals();                         // area-weighted, per shared vertex
  void RecalculateBounds();
  // Appends another mesh's vertices, transformed, and its submeshes' triangles into the given
  // submesh of this one (created when missing); its vertices keep their parts.
  void Append(const Mesh& other, const Mat4& transform, int intoSubmesh);

  // Call after changing any array: the next draw uploads again.
  void MarkChanged() { ++m_version; }
  uint64_t Version() const { return m_version; }
  uint64_t Id() const { return m_id; }  // unique for the run, never reused
  const Bounds& GetBounds() const { return m_bounds; }
  float BoundingRadius() const { return m_radius; }  // around GetBounds().Center()
  // True when the arrays agree (per-vertex arrays match positions, indices in range).
  bool Valid(std::string* why = nullptr) const;

  Mesh();

 private:
  uint64_t m_id;
  uint64_t m_version = 1;
  Bounds m_bounds;
  float m_radius = 0.f;
};

using MeshPtr = std::shared_ptr<Mesh>;
