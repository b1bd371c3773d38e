/*
 * Checks that JoinStill merges the box meshes under one holder into fewer renderers without moving
 * anything on screen. Six pieces are built that differ in material, shadows, transparency or
 * distance setting. The test then looks at how they were grouped, where a known vertex ended up,
 * and which source renderers were switched off.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/JoinStill.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Procedural.h"

namespace {
class JoinStillTest : public EngineTest {
 protected:
  MaterialPtr brick = std::make_shared<Material>("brick"), metal = std::make_shared<Material>("metal");
  SceneObject& holder = engine.Create("Front");
  MeshRenderer& Piece(const char* name, MaterialPtr m, Vec3 at, Vec3 euler = Vec3(0.f)) {
    SceneObject& o = engine.Create(name, &holder);
    o.Place().SetLocalPosition(at);
    o.Place().SetLocalEuler(euler);
    // Every piece is the same box, so vertex and index counts of a joined mesh are plain multiples
    // of one piece's.
    return AddMesh(o, Meshes::Box({1.f, 2.f, 0.5f}), std::move(m));
  }
};
}  // namespace

// Pieces sharing a material and shadow choices become one mesh in the holder's space, drawing
// where they drew; what cannot be joined is left drawing on its own.
TEST_F(JoinStillTest, PiecesOfOneMaterialBecomeOneMeshWhereTheyStood) {
  // Moved and turned, so that mixing up holder space and world space would shift the joined
  // vertices and show in the corner check.
  holder.Place().SetLocalPosition({10.f, 0.f, 5.f});
  holder.Place().SetLocalEuler({0.f, 90.f, 0.f});
  MeshRenderer& left = Piece("Left", brick, {-2.f, 1.f, 0.f});
  MeshRenderer& right = Piece("Right", brick, {2.f, 1.f, 0.f}, {0.f, 30.f, 0.f});
  MeshRenderer& frame = Piece("Frame", metal, {0.f, 2.5f, 0.f});
  MeshRenderer& shadowless = Piece("Step", brick, {0.f, 0.1f, 1.f});
  // Same material as Left and Right, but a different shadow choice, so it must not be merged with
  // them.
  shadowless.castShadows = false;
  auto glass = std::make_shared<Material>("glass");
  glass->SetRenderMode(RenderMode::Transparent);
  MeshRenderer& pane = Piece("Pane", glass, {0.f, 1.f, 0.f});
  MeshRenderer& far = Piece("Unit", brick, {0.f, 1.f, 2.f});
  far.lodDistance = 3.f;

  // World position of one vertex, taken before joining. This piece has a turn of its own, so its
  // rotation has to be carried into the joined mesh as well.
  const Vec3 corner = right.Place().TransformPoint(right.mesh()->positions[5]);
  const std::vector<MeshRenderer*> made = JoinStill(holder, {&left, &right, &frame, &shadowless, &pane, &far});

  // Left and Right form one group, Frame and Step one each. The results follow the order in which
  // the groups first appear in the list, which the indices below rely on.
  ASSERT_EQ(made.size(), 3u) << "brick casting shadows, metal, brick without shadows";
  EXPECT_EQ(made[0]->materials, std::vector<MaterialPtr>{brick});
  EXPECT_EQ(made[0]->mesh()->VertexCount(), 2 * left.mesh()->VertexCount());
  EXPECT_EQ(made[0]->mesh()->submeshes[0].size(), 2 * left.mesh()->submeshes[0].size());
  EXPECT_EQ(made[1]->materials, std::vector<MaterialPtr>{metal});
  EXPECT_FALSE(made[2]->castShadows);
  for (MeshRenderer* r : made) EXPECT_EQ(r->Object().Parent(), &holder);
  // the right piece's corner is where it was, seen through the joined renderer's placement
  const Vec3 joinedCorner = made[0]->Place().TransformPoint(made[0]->mesh()->positions[size_t(left.mesh()->VertexCount()) + 5]);
  // Left's vertices come first in the joined mesh, so vertex 5 of the right piece is found at
  // Left's vertex count plus 5.
  EXPECT_NEAR(glm::distance(joinedCorner, corner), 0.f, 1e-4f);

  // The sources are disabled, not destroyed, or their shapes would be drawn twice. That includes
  // Frame, which was alone in its group.
  for (MeshRenderer* r : {&left, &right, &frame, &shadowless}) EXPECT_FALSE(r->enabled()) << r->Object().Name();
  EXPECT_TRUE(pane.enabled()) << "blended glass is drawn in its own order";
  EXPECT_TRUE(far.enabled()) << "a thing with a cheaper look keeps it";
}
