// The shadow each piece of furniture throws on the floor, traced from the floor towards the sun
// through the piece's solid parts, whatever the sun's bearing and height: it starts at the
// piece's foot, and a piece with no glass throws it in one patch. A gap in the body (a shelf open
// between its back board and its header) shows as lit floor between the piece and a loose dark
// strip further out. Through glass the sun does reach the floor: there a rim may shade apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/FurnitureModels.h"

namespace {
struct Triangle {
  Vec3 a, b, c;
};

// the triangles of the parts that cast: blended ones (glass) let the sun through
std::vector<Triangle> Casting(const ModelBuilder::Model& model) {
  std::vector<Triangle> out;
  const Mesh& mesh = *model.mesh;
  for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
    if (s < model.materials.size() && model.materials[s] && model.materials[s]->Transparent()) continue;
    const std::vector<uint32_t>& idx = mesh.submeshes[s];
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      out.push_back({mesh.positions[idx[i]], mesh.positions[idx[i + 1]], mesh.positions[idx[i + 2]]});
  }
  return out;
}

bool Hits(const std::vector<Triangle>& tris, const Vec3& from, const Vec3& dir) {
  for (const Triangle& t : tris) {
    const Vec3 e1 = t.b - t.a, e2 = t.c - t.a, p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) continue;
    const Vec3 s = from - t.a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.f || u > 1.f) continue;
    const Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    if (v < 0.f || u + v > 1.f) continue;
    if (glm::dot(e2, q) / det > 1e-5f) return true;
  }
  return false;
}
}  // namespace

TEST(FurnitureShadowTest, EveryPieceThrowsOneShadowFromItsFootOutwards) {
  for (int kind = 0; kind < FurnitureModels::kKinds; ++kind) {
    const ModelBuilder::Model& body = FurnitureModels::Body(kind);
    const std::vector<Triangle> tris = Casting(body);
    const bool glazed = std::any_of(body.materials.begin(), body.materials.end(),
                                    [](const MaterialPtr& m) { return m && m->Transparent(); });
    const Bounds& b = body.mesh->GetBounds();
    ASSERT_FALSE(tris.empty());
    for (int bearing = 0; bearing < 360; bearing += 45)
      for (float elevation : {20.f, 40.f, 60.f}) {
        const float az = glm::radians(float(bearing)), el = glm::radians(elevation);
        const Vec3 toSun{std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
        const Vec3 away = -glm::normalize(Vec3(toSun.x, 0.f, toSun.z));  // along the floor, out of the sun
        const Vec3 across{away.z, 0.f, -away.x};
        const float width = std::abs(across.x) * (b.max.x - b.min.x) + std::abs(across.z) * (b.max.z - b.min.z);
        const float reach = b.max.y / std::tan(el) + 0.1f;  // past the end of any shadow
        for (float lane : {-0.35f, 0.f, 0.35f}) {
          const Vec3 start = Vec3(b.Center().x, 0.f, b.Center().z) + across * (lane * width);
          // where the lane leaves the footprint (0.35 of the width from the middle, every lane crosses it)
          float out = 10.f;
          for (int axis : {0, 2}) {
            if (std::abs(away[axis]) < 1e-6f) continue;
            const float t0 = (b.min[axis] - start[axis]) / away[axis], t1 = (b.max[axis] - start[axis]) / away[axis];
            out = std::min(out, std::max(t0, t1));
          }
          const std::string where = std::string(FurnitureModels::LayoutOf(kind).name) + ", sun at bearing " +
                                    std::to_string(bearing) + ", " + std::to_string(int(elevation)) + " degrees up, lane " +
                                    std::to_string(lane);
          // walking out of the sun from the foot: the floor is shaded from within a few
          // centimetres (the footprint's corners may overhang), then lit for good
          bool shadedYet = false, lit = false;
          for (float d = 0.005f; d < reach; d += 0.01f) {
            const bool shaded = Hits(tris, start + away * (out + d) + Vec3(0.f, 1e-4f, 0.f), toSun);
            if (!shaded && !shadedYet && d > 0.05f) {
              ADD_FAILURE() << where << ": lit floor at the piece's foot";
              break;
            }
            if (shaded && lit && !glazed) {
              ADD_FAILURE() << where << ": a loose strip of shadow " << d << " m out, lit floor before it";
              break;
            }
            shadedYet = shadedYet || shaded;
            lit = lit || (shadedYet && !shaded);
          }
          EXPECT_TRUE(lit) << where << ": the shadow should end within " << reach << " m";
        }
      }
  }
}
