/*
 * Checks which enter, exit and collision callbacks are reported, to whom and in what order.
 * ContactLog components write into the shared journal, and the tests compare it whole or count
 * single entries. An entry starts with the name given to the log and ends with the other object's
 * own name, so the two can differ for one object. Comparing the whole journal also proves that
 * nothing else was reported.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

TEST_F(PhysicsTest, AWalkerMovedByCodeEntersAndLeavesAZoneOnceEachWayOnBothSides) {
  Floor();
  SceneObject& zone = Zone("door", {0, 1, 0}, {2, 2, 2});
  zone.Add<ContactLog>(j, "door");
  SceneObject& walker = Walker("customer", {-4, 0, 0});
  walker.Add<ContactLog>(j, "customer");
  // The walker goes from x = -4 to 4. With its radius of 0.3 it touches the zone, which spans -1
  // to 1, from about -1.3 to 1.3, so it starts and ends well outside.
  for (int i = 0; i < 200; ++i) {  // 8 m at 2 m/s, straight through the zone
    walker.Place().SetLocalPosition(walker.Place().localPosition + Vec3(0.04f, 0, 0));
    Frames(1);
  }
  // The zone's entry comes before the walker's for both events. The walker stands on the floor all
  // along, yet no collision is logged for it.
  EXPECT_EQ(j, (std::vector<std::string>{"door.Enter:customer", "customer.Enter:door", "door.Exit:customer",
                                         "customer.Exit:door"}));
}

TEST_F(PhysicsTest, ABoxFallingThroughAZoneIsReportedInAndOutAndTheFloorIsNotAZone) {
  Floor();
  // Spans y 1.75 to 2.25. The box, 0.2 from centre to face, enters at about 2.45 and is out at
  // about 1.55, long before it lands.
  SceneObject& zone = Zone("bin-mouth", {0, 2, 0}, {2, 0.5f, 2});
  zone.Add<ContactLog>(j, "zone");
  SceneObject& box = Box("box", {0, 4, 0});
  box.Add<ContactLog>(j, "box");
  Seconds(3.f);
  // The log on the zone is named "zone", but the box reports the object's name, "bin-mouth". The
  // solid floor shows up as a collision and not as an enter.
  EXPECT_EQ(j, (std::vector<std::string>{"zone.Enter:box", "box.Enter:bin-mouth", "zone.Exit:box", "box.Exit:bin-mouth",
                                         "box.Collision:floor"}));
}

TEST_F(PhysicsTest, ABodyRestingInsideAZoneStaysInsideWhileItSleeps) {
  Floor();
  SceneObject& zone = Zone("counter", {0, 0.5f, 0}, {3, 1, 3});
  zone.Add<ContactLog>(j, "zone");
  // Starts 1 cm above its resting height and already inside the zone, so the enter comes from an
  // overlap and not from crossing a face.
  SceneObject& box = Box("box", {0, 0.21f, 0});
  Seconds(5.f);
  ASSERT_TRUE(box.Get<RigidBody>()->IsSleeping());
  EXPECT_EQ(j, (std::vector<std::string>{"zone.Enter:box"}));
  // a zone switched on around a sleeping body still sees it
  SceneObject& late = Zone("late", {0, 0.5f, 0}, {1, 1, 1});
  late.Add<ContactLog>(j, "late");
  // One frame must be enough, although the sleeping box does not move and so cannot bring the
  // overlap about itself.
  Frames(1);
  EXPECT_EQ(Count("late.Enter:box"), 1);
}

// Leaving a zone without walking out of it: the zone hears it as soon as the walker's shape is
// gone (a destroyed object goes at the end of the frame), and the walker's own components hear
// it when they are still enabled.
TEST_F(PhysicsTest, SwitchingOffHidingOrDestroyingABodyInsideAZoneIsALeave) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> leave;
    // True when the zone's exit is logged inside the leave call itself, before another frame runs.
    bool atOnce;
    // Exits logged by the walker's own component: 1 when just its collider goes, 0 when the whole
    // object is hidden or destroyed and its components with it.
    int walkerHears;
  };
  const std::vector<Case> cases = {
      {"collider switched off", [](SceneObject& w) { w.Get<CapsuleCollider>()->SetEnabled(false); }, true, 1},
      {"object hidden", [](SceneObject& w) { w.SetActive(false); }, true, 0},
      {"parent hidden", [](SceneObject& w) { w.Parent()->SetActive(false); }, true, 0},
      {"object destroyed", [](SceneObject& w) { w.Destroy(); }, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    j.clear();
    SceneObject& zone = Zone("zone", {0, 1, 0}, {2, 2, 2});
    zone.Add<ContactLog>(j, "zone");
    SceneObject& group = engine.Create("group");
    SceneObject& walker = Walker("walker", {0, 0, 0});
    // The group gives the "parent hidden" row something to hide. It stands at the origin, so the
    // walker's place is the same either way.
    walker.Place().SetParent(&group.Place());
    walker.Add<ContactLog>(j, "walker");
    Frames(2);
    ASSERT_EQ(Count("zone.Enter:walker"), 1);
    // In the last row the walker is gone after the next frame, so the reference must not be used
    // below; the checks go by names in the journal.
    c.leave(walker);
    EXPECT_EQ(Count("zone.Exit:walker"), c.atOnce ? 1 : 0);
    Frames(1);
    EXPECT_EQ(Count("zone.Exit:walker"), 1);
    EXPECT_EQ(Count("walker.Exit:zone"), c.walkerHears);
    Frames(5);
    EXPECT_EQ(Count("zone.Exit:walker"), 1) << "and only once";
    EXPECT_EQ(Count("zone.Enter:walker"), 1);
    // The next row creates objects with the same names, so these are destroyed and a frame is run
    // to let them go first.
    zone.Destroy();
    group.Destroy();
    Frames(1);
  }
}

TEST_F(PhysicsTest, AKinematicZoneMovedOverStaticCollidersSeesThemAndAStaticZoneDoesNot) {
  Floor();
  SceneObject& area = Zone("placeable-area", {5, 0.05f, 0}, {4, 0.1f, 4});
  area.Add<ContactLog>(j, "area");
  // a placement ghost: a trigger carried on a kinematic body, moved every frame by code
  SceneObject& ghost = Zone("ghost", {0, 0.4f, 0}, {1, 1, 1});
  ghost.Add<RigidBody>().SetIsKinematic(true);
  ghost.Add<ContactLog>(j, "ghost");
  Frames(2);
  // The ghost reaches down to y = -0.1 and so overlaps the floor. Its kinematic body is what makes
  // the pair count, as the area overlaps nothing but static things and stays silent.
  EXPECT_EQ(j, (std::vector<std::string>{"ghost.Enter:floor"})) << "the static zone ignores the static floor";
  j.clear();
  // The ghost moves 5 m to x = 5. Its front face meets the area's edge at 3 once its centre is at
  // 2.5, and it stops inside, so no exit is expected. It never leaves the floor, so that pair is
  // not reported again.
  for (int i = 0; i < 50; ++i) {
    ghost.Place().SetLocalPosition(ghost.Place().localPosition + Vec3(0.1f, 0, 0));
    Frames(1);
  }
  EXPECT_EQ(j, (std::vector<std::string>{"area.Enter:ghost", "ghost.Enter:placeable-area"}));
}

TEST_F(PhysicsTest, ACallbackThatHidesTheOtherObjectLeavesNoHalfReportedPair) {
  // the zone hides whatever enters it, as a bin does with a recycled box
  struct Bin : Component {
    void OnTriggerEnter(SceneObject& other) override { other.SetActive(false); }
  };
  Floor();
  SceneObject& bin = Zone("bin", {0, 0.5f, 0}, {1, 1, 1});
  // Added before the log, and the log still hears the enter after the box has been hidden by this
  // callback.
  bin.Add<Bin>();
  bin.Add<ContactLog>(j, "bin");
  SceneObject& a = Box("a", {0, 1.5f, 0});
  a.Add<ContactLog>(j, "a");
  Seconds(2.f);
  EXPECT_FALSE(a.IsActive());
  // The zone gets a matching enter and exit. The box, hidden before its own turn, logs neither,
  // and it never lands on the floor.
  EXPECT_EQ(j, (std::vector<std::string>{"bin.Enter:a", "bin.Exit:a"}));
}

TEST_F(PhysicsTest, SphereAndCapsuleShapesMeetZonesToo) {
  Floor();
  SceneObject& zone = Zone("zone", {0, 1, 0}, {2, 2, 2});
  zone.Add<ContactLog>(j, "zone");
  SceneObject& ball = engine.Create("ball");
  ball.Place().SetLocalPosition({0, 4, 0});
  ball.Add<SphereCollider>().SetRadius(0.2f);
  ball.Add<RigidBody>();
  // The ball falls from 4 into a zone reaching from the floor to y = 2 and stops at its own
  // radius, 0.2, still inside. Hence an enter without an exit.
  Seconds(3.f);
  EXPECT_EQ(j, (std::vector<std::string>{"zone.Enter:ball"})) << "it came to rest inside";
  EXPECT_NEAR(ball.Place().Position().y, 0.2f, 0.03f);
}
