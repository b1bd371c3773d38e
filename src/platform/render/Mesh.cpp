/*
 * Fills, joins and checks the arrays of a triangle mesh. The methods that edit an array finish
 * with MarkChanged(), so the version rises with the data. Bounds are stored apart from the arrays:
 * Append() refreshes them itself, but after filling positions directly the caller has to run
 * RecalculateBounds().
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace {
// Atomic, so meshes constructed on several threads at once still get different ids; counting
// starts at 1.
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh() : m_id(g_nextMeshId++) {}

int Mesh::AddSubmesh(std::vector<uint32_t> triangles) {
  submeshes.push_back(std::move(triangles));
  MarkChanged();
  return SubmeshCount() - 1;
}

void Mesh::SetUVs(int channel, const std::vector<Vec2>& coords) {
  if (channel < 0 || channel >= kUvChannels) return;
  auto& c = uv[size_t(channel)];
  c.resize(coords.size());
  for (size_t i = 0; i < coords.size(); ++i) c[i] = Vec3(coords[i], 0.f);
  MarkChanged();
}

void Mesh::SetUVs(int channel, std::vector<Vec3> coords) {
  if (channel < 0 || channel >= kUvChannels) return;
  uv[size_t(channel)] = std::move(coords);
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0.f));
  for (const auto& tris : submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      const uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
      if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
      // front faces wind clockwise seen from outside; in our left-handed world that makes
      // (b-a) x (c-a) point outwards
      const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
      // The cross product is added at full length, which is twice the triangle's area, so large
      // faces turn a shared normal more than small ones.
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (Vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise and
    // would divide by zero; it points up instead.
    n = len > 1e-12f ? n / len : Vec3(0.f, 1.f, 0.f);
  }
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    m_bounds = {};
    m_radius = 0.f;
    return;
  }
  Bounds b{positions[0], positions[0]};
  for (const Vec3& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  m_bounds = b;
  // The sphere shares the box's centre but reaches only to the farthest vertex, so it can be
  // smaller than one drawn around the box's corners.
  float r2 = 0.f;
  const Vec3 c = b.Center();
  for (const Vec3& p : positions) r2 = std::max(r2, glm::dot(p - c, p - c));
  m_radius = std::sqrt(r2);
}

int Mesh::PartCount() const {
  int highest = 0;
  for (uint8_t p : parts) highest = std::max(highest, int(p));
  return highest + 1;
}

void Mesh::Append(const Mesh& other, const Mat4& transform, int intoSubmesh) {
  // Taken before the positions grow: it shifts the incoming indices, and below it is the size a
  // channel must have had to count as complete.
  const uint32_t base = uint32_t(positions.size());
  // The inverse transpose keeps normals perpendicular to stretched surfaces: scaling x by 2 turns
  // (1, 1, 0) into (0.5, 1, 0) before normalising. It needs a transform that flattens no axis.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // An empty mesh passes the size test as 0 == 0, so the first append brings its normals in. One
  // later mesh without normals drops them for the whole result.
  const bool withNormals = !other.normals.empty() && (normals.size() == positions.size());
  for (int v = 0; v < other.VertexCount(); ++v) {
    positions.push_back(Vec3(transform * glm::vec4(other.positions[size_t(v)], 1.f)));
    if (withNormals) normals.push_back(glm::normalize(normalMatrix * other.normals[size_t(v)]));
  }
  for (int c = 0; c < kUvChannels; ++c) {  // a channel is kept only while every part has it
    auto& mine = uv[size_t(c)];
    const auto& theirs = other.uv[size_t(c)];
    if (mine.size() == base && theirs.size() == size_t(other.VertexCount())) mine.insert(mine.end(), theirs.begin(), theirs.end());
    else mine.clear();
  }
  if (!withNormals) normals.clear();
  if (!parts.empty() || !other.parts.empty()) {
    // Whichever side has no parts list is filled with part 0, which keeps the list at one entry
    // per position.
    parts.resize(base, 0);
    if (other.parts.size() == size_t(other.VertexCount())) parts.insert(parts.end(), other.parts.begin(), other.parts.end());
    else parts.resize(positions.size(), 0);
  }
  if (intoSubmesh < 0) intoSubmesh = 0;
  if (size_t(intoSubmesh) >= submeshes.size()) submeshes.resize(size_t(intoSubmesh) + 1);
  // a mirroring transform turns the winding over; swap two corners to keep faces outwards
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
  auto& into = submeshes[size_t(intoSubmesh)];
  for (const auto& tris : other.submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      into.push_back(base + tris[i]);
      into.push_back(base + (mirrored ? tris[i + 2] : tris[i + 1]));
      into.push_back(base + (mirrored ? tris[i + 1] : tris[i + 2]));
    }
  RecalculateBounds();
  MarkChanged();
}

// Empty optional arrays pass. The check stops at the first mismatch, and the reason is written
// only on failure.
bool Mesh::Valid(std::string* why) const {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (!normals.empty() && normals.size() != positions.size()) return fail("normals do not match the positions");
  for (int c = 0; c < kUvChannels; ++c)
    if (!uv[size_t(c)].empty() && uv[size_t(c)].size() != positions.size())
      return fail("texture channel " + std::to_string(c) + " does not match the positions");
  if (!parts.empty() && parts.size() != positions.size()) return fail("the parts do not match the positions");
  for (const auto& tris : submeshes) {
    if (tris.size() % 3 != 0) return fail("a submesh is not made of triangles");
    for (uint32_t i : tris)
      if (i >= positions.size()) return fail("an index is out of range");
  }
  return true;
}
