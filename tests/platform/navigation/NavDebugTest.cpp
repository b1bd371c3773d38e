/*
 * Compares the navigation debug output with a room whose geometry is known: the triangles must
 * cover the free floor and nothing else, and the path must run from the agent to its goal. The
 * line list is then checked against both.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"

TEST_F(NavTest, TheDebugViewListsTheWalkableTrianglesAndEachWalkingAgentsPath) {
  LoadRoom([](Scene& s) {
    SceneObject& shelf = s.Create("shelf");
    shelf.Place().SetLocalPosition({0, 0.5f, 0});
    shelf.Add<NavObstacle>().size = {2, 1, 4};
  });
  Frames(1);
  const std::vector<Vec3> tris = World().DebugTriangles();
  ASSERT_FALSE(tris.empty());
  ASSERT_EQ(tris.size() % 3, 0u);
  float area = 0.f;
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vec3 centroid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.f;
    EXPECT_FALSE(InsideFootprint(centroid, {0, 0, 0}, {2, 1, 4}, 0.f)) << "nothing where the shelf stands";
    EXPECT_LT(std::fabs(centroid.x), 6.f);
    EXPECT_LT(std::fabs(centroid.z), 6.f);
    EXPECT_NEAR(centroid.y, 0.f, 0.05f);
    // Half the length of the cross product of two edges is a triangle's area. The total should
    // come to about 125.4 - 12 = 113.5 square metres.
    area += 0.5f * glm::length(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
  }
  // the floor inside the walls, less the shelf, each shrunk by the agents' radius
  EXPECT_NEAR(area, 11.2f * 11.2f - 2.6f * 4.6f, 4.f);

  NavAgent& agent = Agent("walker", {-4, 0, 0});
  agent.SetDestination({4, 0, 0});
  Frames(2);
  const auto paths = World().DebugAgentPaths();
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_GE(paths[0].size(), 3u) << "round the shelf";
  EXPECT_LT(Math::Distance(paths[0].front(), agent.Place().Position()), 1e-4f);
  EXPECT_LT(Math::Distance(paths[0].back(), {4, 0, 0}), 0.05f);
  std::vector<DebugLine> lines;
  World().AppendDebugLines(lines);
  // Each triangle gives three lines, as many as it has corners in the list, and a path of n points
  // gives n - 1.
  EXPECT_EQ(lines.size(), tris.size() + paths[0].size() - 1);
}
