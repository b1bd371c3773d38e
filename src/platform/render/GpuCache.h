#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

// A mesh as uploaded: small meshes stored as several copies one after the other, so one draw
// covers that many placements (see the shaders' uRows).
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t id = 0, version = 0;
  std::weak_ptr<Mesh> owner;
  int copies = 1;  // of the mesh in the buffers, one after the other
  int parts = 1;   // rigid parts of a jointed mesh: each copy takes that many placements
  std::vector<std::pair<size_t, GLsizei>> submeshes;  // byte offset into the index buffer, indices of one copy
  Vec3 centre{0.f};  // of its bounding sphere, in its own space (of a jointed mesh: part 0's)
  float radius = 0.f;
  struct Sphere {
    Vec3 centre;
    float radius;
  };
  std::vector<Sphere> partBounds;  // of a jointed mesh: each part's, in that part's own space
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  std::weak_ptr<Texture> owner;
};

struct InstanceData {  // what one drawn copy of a mesh (or one part of a copy) needs: its placement's rows
  float rows[12];
};
static_assert(sizeof(InstanceData) == 48);
constexpr int kReplicaVertexBudget = 2048;  // vertices of all copies of one small mesh together
constexpr int kMaxCopies = 64;
static_assert(kMaxCopies * 3 == 192, "the shaders' uRows holds three rows for each copy");

inline void StoreInstance(InstanceData& out, const Mat4& world) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) out.rows[r * 4 + c] = world[c][r];  // glm stores columns
}

// The meshes and pictures the renderer has uploaded, by their ids: uploaded on first use and
// again when their version moves on, dropped once their owner is gone. Needs the GL context.
class GpuCache {
 public:
  GpuMesh* MeshFor(const MeshPtr& mesh) {        // nullptr, logged, when the mesh cannot be drawn
    GpuMesh& g = m_meshes[mesh->Id()];
    if (g.version == mesh->Version()) return g.vao ? &g : nullptr;  // as uploaded (or refused) last
    return upload(g, mesh);
  }
  GLuint TextureFor(const TexturePtr& texture);   // a white texel for no picture
  void Purge(bool all);                           // drops what is no longer owned (all: everything)

  GpuCache();  // makes the white texel
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

 private:
  GpuMesh* upload(GpuMesh& g, const MeshPtr& mesh);

  std::unordered_map<uint64_t, GpuMesh> m_meshes;
  std::unordered_map<uint64_t, GpuTexture> m_textures;
  GLuint m_white = 0;
};
