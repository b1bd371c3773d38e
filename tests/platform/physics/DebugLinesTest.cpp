/*
 * Draws a turned box, a trigger zone and a capsule as debug lines after one frame and checks that
 * the lines lie where the colliders stand. The three are set well apart along x, so a line's start
 * point tells which collider it belongs to.
 */
#include <gtest/gtest.h>

#include <set>

#include "PhysicsFixture.h"

TEST_F(PhysicsTest, TheDebugViewDrawsEveryColliderWhereItStands) {
  SceneObject& crate = engine.Create("crate");
  crate.Place().SetLocalPosition({1, 2, 3});
  crate.Place().SetLocalEuler({0, 90, 0});
  auto& box = crate.Add<BoxCollider>();
  box.SetSize({2, 1, 4});
  box.SetCenter({0, 0.5f, 0});
  Zone("zone", {-5, 0, 0}, {1, 1, 1});
  SceneObject& person = Walker("person", {5, 0, 0});
  Frames(1);

  std::vector<DebugLine> lines;
  PhysicsWorld::Of(engine).AppendDebugLines(lines);
  // the crate: 12 edges between its 8 corners, turned 90 degrees (its 2 m side along z)
  std::set<std::tuple<int, int, int>> corners;
  int crateEdges = 0;
  for (const DebugLine& l : lines)
    if (std::fabs(l.from.x - 1.f) < 2.1f && l.from.y > 1.9f) {
      ++crateEdges;
      for (const Vec3& p : {l.from, l.to}) corners.insert({int(std::lround(p.x * 10)), int(std::lround(p.y * 10)), int(std::lround(p.z * 10))});
    }
  EXPECT_EQ(crateEdges, 12);
  EXPECT_EQ(corners, (std::set<std::tuple<int, int, int>>{{-10, 20, 20}, {-10, 20, 40}, {-10, 30, 20}, {-10, 30, 40},
                                                          {30, 20, 20}, {30, 20, 40}, {30, 30, 20}, {30, 30, 40}}));
  // the zone is drawn in its own colour; the person's capsule lies on its surface
  const bool zoneDrawn = std::any_of(lines.begin(), lines.end(), [](const DebugLine& l) {
    return l.from.x < -4.f && l.color.b < 0.5f && l.color.r > 0.9f;
  });
  EXPECT_TRUE(zoneDrawn);
  const Vec3 base = person.Place().Position() + Vec3(0, 0.3f, 0), top = person.Place().Position() + Vec3(0, 1.5f, 0);
  int capsulePoints = 0;
  for (const DebugLine& l : lines) {
    if (l.from.x < 4.f) continue;
    // Clamping y gives the nearest point on the capsule's inner axis, from which a surface point
    // is one radius away.
    const float y = std::clamp(l.from.y, base.y, top.y);
    EXPECT_NEAR(Math::Distance(l.from, {base.x, y, base.z}), 0.3f, 1e-4f);
    ++capsulePoints;
  }
  // Without this count the loop above would pass with no capsule drawn at all.
  EXPECT_GT(capsulePoints, 20);
}
