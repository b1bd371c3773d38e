// The world notices every way a collider can come to stand elsewhere or change its shape, without
// reading every placement each step: moves of the object itself or of any parent, re-parenting,
// scale, and the collider's own fields.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"

namespace {
// Names the first collider that a ray from y = 5 down to y = -5 meets, triggers included, or gives
// "nothing" on a miss. The unit's box is found by its place in the physics world, not by its
// placement.
std::string Down(Engine& engine, float x, float z) {
  const auto hit = PhysicsWorld::Of(engine).Raycast({x, 5, z}, {0, -1, 0}, 10.f, kAllLayers, TriggerQuery::Collide);
  return hit ? hit->object->Name() : "nothing";
}

// root (origin) > shelf (2, 0, 0) > unit (0, 1, 0) with a 0.2 m box, and a second parent
// "other" at (-3, 0, 0), settled for two frames. Rays come straight down from y = 5.
struct Shelf {
  // The engine comes first because the members below are created in it, parents before children,
  // and it must outlive them.
  Engine engine;
  SceneObject& root = engine.Create("root");
  SceneObject& shelf = engine.Create("shelf", &root);
  SceneObject& unit = engine.Create("unit", &shelf);
  SceneObject& other = engine.Create("other");
  BoxCollider& box = unit.Add<BoxCollider>();
  Shelf() {
    shelf.Place().SetLocalPosition({2, 0, 0});
    unit.Place().SetLocalPosition({0, 1, 0});
    box.SetSize(Vec3(0.2f));
    other.Place().SetLocalPosition({-3, 0, 0});
    for (int i = 0; i < 2; ++i) engine.Frame(0.02f);
  }
};
}  // namespace

TEST(FollowTest, AColliderFollowsEveryChangeOfItsPlacementItsParentsAndItsShape) {
  struct Case {
    const char* name;
    std::function<void(Shelf&)> change;
    Vec2 hitAt, missAt;  // x and z of a ray that must hit the unit now, and of one that must not
  };
  // In the scaled case the box's half size grows from 0.1 to 0.3, so its edge is at 2.3, between
  // the rays at 2.25 and 2.35. A size of 1 puts the edge at 2.5 in the same way. Turning the root
  // by 90 degrees carries the shelf from (2, 0, 0) to (0, 0, -2).
  const Case cases[] = {
      {"parent moved", [](Shelf& s) { s.shelf.Place().SetLocalPosition({3, 0, 4}); }, {3, 4}, {2, 0}},
      {"grandparent turned", [](Shelf& s) { s.root.Place().SetLocalEuler({0, 90, 0}); }, {0, -2}, {2, 0}},
      {"parent scaled", [](Shelf& s) { s.shelf.Place().SetLocalScale(Vec3(3)); }, {2.25f, 0}, {2.35f, 0}},
      {"parent placed by world position", [](Shelf& s) { s.shelf.Place().SetPosition({-1, 0, 1}); }, {-1, 1}, {2, 0}},
      {"re-parented keeping its local values", [](Shelf& s) { s.unit.Place().SetParent(&s.other.Place(), false); },
       {-3, 0}, {2, 0}},
      {"re-parented under a parent that then moves",
       [](Shelf& s) {
         // Without the second argument the unit keeps its world place at (2, 1, 0), which is 5 m
         // from its new parent. Moving that parent to z = 5 takes the unit to (2, 1, 5).
         s.unit.Place().SetParent(&s.other.Place());
         s.other.Place().SetLocalPosition({-3, 0, 5});
       },
       {2, 5}, {2, 0}},
      {"old parent moved after re-parenting",
       [](Shelf& s) {
         s.unit.Place().SetParent(&s.other.Place());
         s.shelf.Place().SetLocalPosition({6, 0, 0});
       },
       {2, 0}, {6, 0}},
      {"own place set", [](Shelf& s) { s.unit.Place().SetLocalPosition({0, 1, -1}); }, {2, -1}, {2, 0}},
      {"size set", [](Shelf& s) { s.box.SetSize({1, 0.2f, 1}); }, {2.4f, 0}, {2.6f, 0}},
      {"centre set", [](Shelf& s) { s.box.SetCenter({0, 0, 1}); }, {2, 1}, {2, 0}},
      {"moved away and back within a frame",
       [](Shelf& s) {
         s.shelf.Place().SetLocalPosition({6, 0, 0});
         s.shelf.Place().SetLocalPosition({2, 0, 0});
       },
       {2, 0}, {6, 0}},
      {"parent moved while the collider is off",
       [](Shelf& s) {
         // The move happens while the collider is off and must not be lost: once enabled it has to
         // stand at the new place, not the one it left.
         s.box.SetEnabled(false);
         s.shelf.Place().SetLocalPosition({0, 0, 3});
         s.box.SetEnabled(true);
       },
       {0, 3}, {2, 0}},
      {"parent hidden, moved and shown again",
       [](Shelf& s) {
         s.shelf.SetActive(false);
         s.shelf.Place().SetLocalPosition({0, 0, -3});
         s.shelf.SetActive(true);
       },
       {0, -3}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets a fresh engine, so the changes don't add up.
    Shelf s;
    ASSERT_EQ(Down(s.engine, 2, 0), "unit");
    c.change(s);
    s.engine.Frame(0.02f);
    EXPECT_EQ(Down(s.engine, c.hitAt.x, c.hitAt.y), "unit");
    EXPECT_EQ(Down(s.engine, c.missAt.x, c.missAt.y), "nothing");
    // These frames change nothing, which shows that the collider doesn't slip back once no move is
    // reported.
    for (int i = 0; i < 3; ++i) s.engine.Frame(0.02f);
    EXPECT_EQ(Down(s.engine, c.hitAt.x, c.hitAt.y), "unit") << "and it stays there once nothing changes";
  }
}

TEST_F(PhysicsTest, ChildCollidersRideOnAFallingBodyAndOnAWalkerMovedByCode) {
  Floor();
  SceneObject& crate = Box("crate", {5, 3, 5}, Vec3(0.4f));
  SceneObject& label = engine.Create("label", &crate);
  label.Place().SetLocalPosition({0, 0, 0.5f});  // sticks out of the crate's front
  label.Add<BoxCollider>().SetSize(Vec3(0.1f));
  SceneObject& walker = Walker("walker", {-5, 0, -5});
  SceneObject& bag = engine.Create("bag", &walker);
  bag.Place().SetLocalPosition({0.6f, 0.5f, 0});
  bag.Add<BoxCollider>().SetSize(Vec3(0.2f));
  Seconds(2);
  EXPECT_EQ(Down(engine, 5, 5.5f), "label") << "the label came down with the crate";
  // The ray runs at y = 0.2, so it meets the label only if it came down from its start at y = 3.
  // The front face is at 5 + 0.5 + 0.05 = 5.55.
  const auto sideways = PhysicsWorld::Of(engine).Raycast({5, 0.2f, 8}, {0, 0, -1}, 10.f, kAllLayers, TriggerQuery::Collide);
  ASSERT_TRUE(sideways);
  EXPECT_EQ(sideways->object->Name(), "label");
  EXPECT_NEAR(sideways->point.z, 5.55f, 0.05f);
  EXPECT_EQ(Down(engine, -4.4f, -5), "bag");
  // Fifty steps of 0.1 m take the walker from x = -5 to 0, and the bag, 0.6 to its side, from -4.4
  // to 0.6.
  for (int i = 0; i < 50; ++i) {
    walker.Place().SetLocalPosition(walker.Place().localPosition + Vec3(0.1f, 0, 0));
    Frames(1);
  }
  EXPECT_EQ(Down(engine, 0.6f, -5), "bag");
  EXPECT_EQ(Down(engine, -4.4f, -5), "floor");
}
