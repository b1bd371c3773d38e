// Uploading meshes and pictures, and dropping them when their owners are gone.
#include "platform/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

GpuCache::GpuCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_white);
  glBindTexture(GL_TEXTURE_2D, m_white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmap levels; with level 0 alone the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
  // Deletes GL objects, so the context must still be current here.
  Purge(true);
  glDeleteTextures(1, &m_white);
}

GpuMesh* GpuCache::upload(GpuMesh& g, const MeshPtr& mesh) {
  // Recorded before the checks below, so MeshFor finds the version unchanged and a mesh refused on
  // its first upload is logged once, not at every draw.
  g.id = mesh->Id();
  g.version = mesh->Version();
  g.owner = mesh;
  std::string why;
  if (!mesh->Valid(&why)) {
    Log::Warning("Renderer: mesh '" + mesh->name + "' is not drawn: " + why);
    return nullptr;
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // interleaved: position 3 and placement 1 (copy times parts plus part), normal 3, channel 0 (2), channel 3 (3)
  constexpr int kFloats = 12;
  const size_t n = mesh->positions.size();
  g.parts = mesh->PartCount();
  // Also keeps kMaxCopies / g.parts at 1 or more, so the clamp below has a valid upper bound.
  if (g.parts > kMaxCopies) {
    Log::Warning("Renderer: mesh '" + mesh->name + "' is not drawn: more parts than a draw can place");
    return nullptr;
  }
  // With one part, 24 vertices give 2048 / 24 = 85, cut to 64 copies; 500 give 4; 3000 give 0,
  // raised to 1. With 3 parts the cap is 64 / 3 = 21.
  g.copies = std::clamp(kReplicaVertexBudget / int(n), 1, kMaxCopies / g.parts);
  std::vector<float> v(n * kFloats * size_t(g.copies), 0.f);
  std::vector<Vec3> lo(size_t(g.parts), Vec3(INFINITY)), hi(size_t(g.parts), Vec3(-INFINITY));
  for (size_t i = 0; i < n; ++i) {
    const Vec3& p = mesh->positions[i];
    const int part = mesh->parts.empty() ? 0 : mesh->parts[i];
    lo[size_t(part)] = glm::min(lo[size_t(part)], p);
    hi[size_t(part)] = glm::max(hi[size_t(part)], p);
    const Vec3 nor = mesh->normals.empty() ? Vec3(0.f, 1.f, 0.f) : mesh->normals[i];
    const Vec3 uv0 = mesh->uv[0].empty() ? Vec3(0.f) : mesh->uv[0][i];
    const Vec3 uv3 = mesh->uv[3].empty() ? Vec3(0.f) : mesh->uv[3][i];
    for (int c = 0; c < g.copies; ++c) {
      // The fourth float picks the placement: with 3 parts, part 1 of copy 2 gets 2 * 3 + 1 = 7.
      const float all[kFloats] = {p.x, p.y, p.z, float(c * g.parts + part), nor.x, nor.y, nor.z, uv0.x, uv0.y, uv3.x, uv3.y, uv3.z};
      std::memcpy(&v[(size_t(c) * n + i) * kFloats], all, sizeof all);
    }
  }
  g.partBounds.assign(size_t(g.parts), {Vec3(0.f), 0.f});
  for (int part = 0; part < g.parts; ++part) {
    // Its bounds are still infinite and their average would be NaN, so it keeps the zero sphere.
    if (lo[size_t(part)].x > hi[size_t(part)].x) continue;  // a part no vertex names
    g.partBounds[size_t(part)].centre = (lo[size_t(part)] + hi[size_t(part)]) * 0.5f;
  }
  // A second pass, because a radius can only be measured once its part's centre is final: it is
  // the distance to the farthest vertex from the middle of the part's box.
  for (size_t i = 0; i < n; ++i) {
    GpuMesh::Sphere& b = g.partBounds[mesh->parts.empty() ? 0 : mesh->parts[i]];
    b.radius = std::max(b.radius, glm::length(mesh->positions[i] - b.centre));
  }
  g.centre = g.partBounds[0].centre;
  g.radius = g.partBounds[0].radius;
  // The list stays filled for jointed meshes only; the single sphere has just been copied into
  // centre and radius.
  if (g.parts == 1) g.partBounds.clear();
  std::vector<uint32_t> indices;
  g.submeshes.clear();
  for (const auto& tris : mesh->submeshes) {  // each submesh: its copies side by side
    // The offset is taken before this submesh's indices are added. The count covers one copy, so
    // drawing k copies reads k times as many indices from the same offset.
    g.submeshes.push_back({indices.size() * sizeof(uint32_t), GLsizei(tris.size())});
    // Each copy's indices are shifted past the vertices of those before it: with 24 vertices,
    // index 5 in copy 2 becomes 53.
    for (int c = 0; c < g.copies; ++c)
      for (uint32_t i : tris) indices.push_back(i + uint32_t(c) * uint32_t(n));
  }
  // Bound first, because the vertex array records the index buffer binding and the attribute
  // layout set below.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kFloats * sizeof(float);
  auto attr = [&](GLuint loc, int size, int offsetFloats) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(size_t(offsetFloats) * sizeof(float)));
  };
  attr(0, 4, 0);
  attr(1, 3, 4);
  attr(2, 2, 7);
  attr(3, 3, 9);
  // Unbound so that a later index buffer binding does not replace the one recorded here.
  glBindVertexArray(0);
  return &g;
}

GLuint GpuCache::TextureFor(const TexturePtr& texture) {
  if (!texture) return m_white;
  GpuTexture& g = m_textures[texture->Id()];
  // The id is tested too, since a new entry starts at version 0 and has no texture yet.
  if (g.id && g.version == texture->Version()) return g.id;
  g.version = texture->Version();
  g.owner = texture;
  if (!g.id) glGenTextures(1, &g.id);
  const int w = texture->Width(), h = texture->Height();
  // pictures are stored top row first; texture coordinates start at the bottom
  std::vector<uint8_t> flipped(texture->Pixels().size());
  const size_t row = size_t(w) * 4;
  // In a picture 4 rows high, row 0 of the copy comes from stored row 3.
  for (int y = 0; y < h; ++y)
    std::memcpy(flipped.data() + size_t(y) * row, texture->Pixels().data() + size_t(h - 1 - y) * row, row);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const bool linear = texture->filter == Texture::Filter::Linear;
  // Built from level 0, so it has to follow the upload; without mipmaps the filter chosen next
  // must be one that reads level 0 alone.
  if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  texture->mipmaps ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture->wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

// Owners are held weakly, so being cached does not keep a mesh or picture alive. Erasing an entry
// invalidates any GpuMesh pointer MeshFor returned for it.
void GpuCache::Purge(bool all) {
  for (auto it = m_meshes.begin(); it != m_meshes.end();) {
    if (!all && !it->second.owner.expired()) {
      ++it;
      continue;
    }
    GpuMesh& g = it->second;
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    it = m_meshes.erase(it);
  }
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (!all && !it->second.owner.expired()) {
      ++it;
      continue;
    }
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    it = m_textures.erase(it);
  }
}
