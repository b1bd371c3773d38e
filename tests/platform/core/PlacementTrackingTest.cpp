// Change tracking of placements: what the physics world is told moved since it last asked.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"

namespace {
// store > shelf > {unit, tag}, and a lone crate; unit and crate are watched.
class PlacementTrackingTest : public EngineTest {
 protected:
  SceneObject& store = engine.Create("store");
  SceneObject& shelf = engine.Create("shelf", &store);
  SceneObject& unit = engine.Create("unit", &shelf);
  SceneObject& tag = engine.Create("tag", &shelf);
  SceneObject& crate = engine.Create("crate");
  void SetUp() override {
    unit.Place().SetWatched(true);
    crate.Place().SetWatched(true);
  }
  // TakeMoved hands over the pending placements and forgets them, so a second call with no change
  // in between gives an empty list. The names are sorted so that the expectations don't depend on
  // the order of that list.
  std::vector<std::string> Moved() {
    std::vector<Placement*> moved;
    Placement::TakeMoved(engine, moved);
    std::vector<std::string> names;
    for (Placement* p : moved) names.push_back(p->Object().Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(PlacementTrackingTest, WatchedPlacementsUnderAnyChangeAreListedOnceAndThenForgotten) {
  EXPECT_EQ(Moved(), Names{});
  // These three changes all affect where the unit stands, as a child of the shelf and grandchild
  // of the store. The crate is in another tree and stays out.
  store.Place().SetLocalEuler({0, 30, 0});
  shelf.Place().SetLocalScale(Vec3(2));
  unit.Place().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(Moved(), Names{"unit"}) << "once, however many of its parents moved";
  EXPECT_EQ(Moved(), Names{});

  tag.Place().SetLocalPosition({5, 0, 0});
  unit.Place().SetLocalPosition({1, 0, 0});  // the value it already has
  EXPECT_EQ(Moved(), Names{}) << "neither an unwatched sibling nor an unchanged value";

  unit.Place().SetParent(&crate.Place(), false);
  EXPECT_EQ(Moved(), Names{"unit"});
  crate.Place().SetPosition({0, 0, 4});
  EXPECT_EQ(Moved(), (Names{"crate", "unit"})) << "the crate now carries the unit";
  shelf.Place().SetLocalPosition({9, 9, 9});
  EXPECT_EQ(Moved(), Names{}) << "the old parent no longer does";

  // The unit still hangs under the crate here, so only its cleared watch flag keeps it off the
  // list.
  unit.Place().SetWatched(false);
  crate.Place().SetLocalPosition({1, 1, 1});
  EXPECT_EQ(Moved(), Names{"crate"});
}

TEST_F(PlacementTrackingTest, ADestroyedPlacementIsNotListed) {
  unit.Place().SetLocalPosition({1, 0, 0});
  crate.Place().SetLocalPosition({1, 0, 0});
  // Both moves are pending when the shelf goes and takes the unit with it. A leftover entry would
  // be a dangling pointer, which Moved() would follow to read the name.
  shelf.Destroy();
  Frames(1);  // frees the shelf and the unit
  EXPECT_EQ(Moved(), Names{"crate"});
}
