/*
 * Sends agents across a small walled room, one frame at a time, and checks where they walk, when
 * they count as arrived and what happens when the scene or the game gets in the way. The usual
 * flow is to load the room, which builds its mesh, then create an agent, call SetDestination and
 * run frames until the path is gone and the remaining distance is small. Obstacles reach the mesh
 * in two ways: as colliders baked in at load, or as NavObstacle components that cut it and can be
 * switched on and off later.
 */
#include <gtest/gtest.h>

#include "NavFixture.h"
#include "platform/physics/PhysicsFixture.h"

namespace {
// Both points have z = 0, so the straight line between them runs 8 m through the middle of the
// room, where the tests put their obstacles.
const Vec3 kWest{-4, 0, 0}, kEast{4, 0, 0};
}

// A box standing in the middle of the room, in each of the ways a scene can block walking.
TEST_F(NavTest, AnAgentWalksAcrossTheRoomAroundABoxObstacle) {
  struct Case {
    const char* name;
    Vec3 size;
    float yaw;
    bool carved;  // a NavObstacle, else a collider baked in as an obstacle
  };
  const Case cases[] = {
      {"baked collider", {2, 1, 4}, 0.f, false},
      {"carved box", {2, 1, 4}, 0.f, true},
      {"carved wall turned 45 degrees", {6, 1, 0.4f}, 45.f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRoom([&](Scene& s) {
      // Block() gives the object a collider in either case. The carved ones get the role None,
      // which leaves the NavObstacle alone to block the way.
      SceneObject& box = Block(s, "box", {0, 0.5f, 0}, c.size, c.carved ? NavMeshRole::None : NavMeshRole::Walkable);
      if (c.carved) box.Add<NavObstacle>().size = c.size;
      if (!c.carved) box.Get<BoxCollider>()->navMesh = NavMeshRole::Obstacle;
      box.Place().SetLocalEuler({0, c.yaw, 0});
    });
    ASSERT_TRUE(World().HasNavMesh());
    NavAgent& agent = Agent("walker", kWest);
    ASSERT_TRUE(agent.SetDestination(kEast));
    bool crossed = false;
    // Holds the largest sideways distance from the straight line z = 0. Arriving without touching
    // the box is not enough; this proves that the agent took a detour.
    float longest = 0.f;
    const bool arrived = WalkUntilArrived(agent, 12.f, [&] {
      const Vec3 p = agent.Place().Position();
      crossed = crossed || InsideFootprint(p, {0, 0, 0}, c.size, c.yaw);
      longest = std::max(longest, std::fabs(p.z));
    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossed) << "never through the box";
    EXPECT_GT(longest, 1.f) << "it went round";
    EXPECT_LT(Math::Distance(agent.Place().Position(), kEast), 0.1f);
  }
}

TEST_F(NavTest, AWalkingAgentReroutesAroundAnObstacleCutInAfterItSetOffAndWalksThroughWhenItIsSwitchedOff) {
  LoadRoom([](Scene& s) {
    SceneObject& barrier = s.Create("barrier");
    barrier.Place().SetLocalPosition({0, 0.5f, 0});
    barrier.Add<NavObstacle>().size = {1, 1, 6};
    // The barrier starts hidden, so the room's mesh has no gap when the agent plans its first
    // route.
    barrier.SetActive(false);
  });
  NavAgent& agent = Agent("walker", kWest);
  agent.SetDestination(kEast);
  Frames(25);  // half a second: walking straight at the line x = 0
  // These are preconditions: the agent must still be short of the barrier and on the straight line
  // when it appears, or the test would show no change of route.
  ASSERT_LT(agent.Place().Position().x, -1.f);
  ASSERT_LT(std::fabs(agent.Place().Position().z), 0.1f);
  SceneObject& barrier = *engine.FindObject("barrier");
  barrier.SetActive(true);
  bool crossed = false;
  EXPECT_TRUE(WalkUntilArrived(agent, 12.f, [&] {
    crossed = crossed || InsideFootprint(agent.Place().Position(), {0, 0, 0}, {1, 1, 6}, 0.f);
  }));
  EXPECT_FALSE(crossed);

  // Only the component is switched off this time; the object stays active. The frame after it runs
  // before the new destination is set.
  barrier.Get<NavObstacle>()->SetEnabled(false);
  Frames(1);
  agent.SetDestination(kWest);
  // The huge start value makes the check below fail if no frame ever finds the agent near x = 0. A
  // detour round the barrier, which reaches to z = 3 on either side, would fail it as well.
  float crossingZ = 1e9f;
  EXPECT_TRUE(WalkUntilArrived(agent, 6.f, [&] {
    if (std::fabs(agent.Place().Position().x) < 0.1f) crossingZ = agent.Place().Position().z;
  }));
  EXPECT_LT(std::fabs(crossingZ), 1.f) << "straight back through where the barrier stood";
}

TEST_F(NavTest, TwoAgentsSentToTheSameSpotDoNotOverlap) {
  LoadRoom();
  NavAgent& a = Agent("a", {-4, 0, -1}, 0.4f);
  NavAgent& b = Agent("b", {-4, 0, 1}, 0.4f);
  a.SetDestination({3, 0, 0});
  b.SetDestination({3, 0, 0});
  float closest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    closest = std::min(closest, Math::Distance(a.Place().Position(), b.Place().Position()));
  }
  // With radii of 0.4 the centres should stay about 0.8 apart; the factor 0.9 allows a slight
  // squeeze, down to 0.72.
  EXPECT_GT(closest, 0.9f * (a.radius + b.radius));
  // Two agents can't both stand on the one point, so the limit leaves room for one beside the
  // other.
  for (const NavAgent* agent : {&a, &b})
    EXPECT_LT(Math::Distance(agent->Place().Position(), {3, 0, 0}), 0.9f) << "both gathered at the spot";
}

// Code that polls HasPath() right after SetDestination() must not take the old standstill for an
// arrival. Even a destination under the agent's feet keeps the path for one frame.
TEST_F(NavTest, ADestinationNeverReadsAsReachedInTheFrameItIsSet) {
  LoadRoom();
  NavAgent& agent = Agent("walker", {1, 0, 1});
  Frames(1);
  struct Case {
    const char* name;
    Vec3 destination;
    int framesToArrive;  // at most
  };
  const Case cases[] = {
      {"where it stands", {1, 0, 1}, 1},
      {"a step away", {1, 0, 1.5f}, 60},
      {"across the room", {-4, 0, -4}, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the agent back to the same start, since the case before left it at its own
    // destination.
    agent.Warp({1, 0, 1});
    ASSERT_TRUE(agent.SetDestination(c.destination));
    EXPECT_TRUE(agent.HasPath()) << "not arrived yet";
    int frames = 0;
    // The frame limit ends the loop if the agent doesn't arrive, and the check that follows then
    // fails instead of the test hanging.
    while (agent.HasPath() && frames < c.framesToArrive) {
      Frames(1);
      ++frames;
    }
    EXPECT_FALSE(agent.HasPath());
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
    EXPECT_LT(Math::Distance(agent.Place().Position(), c.destination), 0.1f);
    // The name is a const char*, and comparing it directly with the literal would compare
    // addresses, hence the std::string.
    if (std::string(c.name) == "where it stands") {
      EXPECT_EQ(frames, 1) << "arrives on the next frame";
    }
  }
}

TEST_F(NavTest, RemainingDistanceFollowsThePathAroundCorners) {
  LoadRoom([](Scene& s) { Block(s, "box", {0, 0.5f, 0}, {2, 1, 4}, NavMeshRole::Obstacle); });
  NavAgent& agent = Agent("walker", kWest);
  agent.SetDestination(kEast);
  // The route may take a few frames to work out, and the distance along it is checked only after
  // that.
  for (int i = 0; i < 10 && agent.PathPending(); ++i) Frames(1);
  EXPECT_FALSE(agent.PathPending()) << "the route is worked out within a few steps";
  EXPECT_TRUE(agent.HasPath());
  // The box grown by the agent's 0.3 m radius has corners at x = ±1.3 and z = ±2.3. Two slanted
  // legs of about 3.55 m and a straight one of 2.6 m make about 9.7 m, less what was walked while
  // the route was pending.
  EXPECT_GT(agent.RemainingDistance(), 8.5f) << "longer than the straight 8 m";
  EXPECT_LT(agent.RemainingDistance(), 11.f);
  const float before = agent.RemainingDistance();
  const Vec3 from = agent.Place().Position();
  Frames(10);  // still on the first straight leg
  // On a straight leg the remaining distance shrinks by exactly the ground covered. A distance
  // measured straight to the goal would shrink more slowly, as this leg slants away from it.
  EXPECT_NEAR(before - agent.RemainingDistance(), Math::Distance(from, agent.Place().Position()), 0.02f);
  const auto corners = agent.PathCorners();
  ASSERT_GE(corners.size(), 2u);
  EXPECT_LT(Math::Distance(corners.front(), agent.Place().Position()), 1e-4f);
}

TEST_F(NavTest, ADisabledAgentNeitherMovesNorOverwritesItsPlacement) {
  LoadRoom();
  NavAgent& agent = Agent("walker", kWest);
  agent.SetDestination(kEast);
  Frames(25);
  agent.SetEnabled(false);
  const Vec3 turned{-1.5f, 0.f, 2.f};  // the game moves it itself meanwhile
  agent.Place().SetPosition(turned);
  agent.Place().SetLocalEuler({0, 30, 0});
  Frames(50);
  // Exact equality is meant here: over 50 frames the disabled agent may not write even a rounded
  // copy of its own position.
  EXPECT_EQ(agent.Place().Position(), turned);
  EXPECT_NEAR(agent.Place().LocalEuler().y, 30.f, 1e-3f);
  EXPECT_FALSE(agent.HasPath());

  agent.SetEnabled(true);  // back in the crowd where it now stands
  // No frame runs between enabling and this check, so the agent must not jump back to where it was
  // when it was disabled.
  EXPECT_LT(Math::Distance(agent.Place().Position(), turned), 0.1f);
  // Disabling dropped the old path, so the agent needs a new destination to walk again.
  agent.SetDestination(kEast);
  EXPECT_TRUE(WalkUntilArrived(agent, 6.f));
}

TEST_F(NavTest, MovingAWalkingAgentByCodeWarpsIt) {
  LoadRoom();
  NavAgent& agent = Agent("walker", kWest);
  agent.SetDestination(kEast);
  Frames(10);
  agent.Place().SetPosition({2, 0, 4});
  Frames(1);
  // The tolerance leaves room for the bit of walking done in the frame that notices the jump.
  EXPECT_LT(Math::Distance(agent.Place().Position(), {2, 0, 4}), 0.15f);
  EXPECT_TRUE(agent.HasPath()) << "still on its way";
  EXPECT_TRUE(WalkUntilArrived(agent, 6.f));
  EXPECT_LT(Math::Distance(agent.Place().Position(), kEast), 0.1f);
}

TEST_F(NavTest, ADestinationOffTheMeshLeadsToTheNearestReachablePoint) {
  struct Case {
    const char* name;
    Vec3 destination;
    Vec3 reached;  // horizontally
    const char* logged;
  };
  // the mesh keeps 0.3 m (the agents' radius) from walls and obstacles
  const Case cases[] = {
      {"beyond the east wall", {9, 0, 0}, {5.6f, 0, 0}, "off the navigation mesh"},
      {"inside the box, near its east side", {0.5f, 0, 0}, {1.3f, 0, 0}, "off the navigation mesh"},
      {"on a shelf top with no way up", {3, 3, 3}, {3, 0, 3}, "cannot be reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRoom([](Scene& s) {
      Block(s, "box", {0, 0.5f, 0}, {2, 1, 2}, NavMeshRole::Obstacle);
      Block(s, "shelf-top", {3, 2.75f, 3}, {2, 0.5f, 2}, NavMeshRole::Walkable);  // walkable floor below it
    });
    NavAgent& agent = Agent("walker", kWest);
    LogCapture log;
    // The call succeeds although the goal is replaced by a nearer point; only the log tells of it.
    ASSERT_TRUE(agent.SetDestination(c.destination));
    EXPECT_TRUE(WalkUntilArrived(agent, 12.f));
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.logged));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "'walker'"));
    const Vec3 end = agent.Place().Position();
    EXPECT_LT(std::fabs(end.y), 0.05f) << "on the floor";
    EXPECT_LT(glm::length(Vec2(end.x - c.reached.x, end.z - c.reached.z)), 0.25f) << "within a cell or so";
  }
}

TEST_F(NavTest, ASceneWhoseMeshCannotBeBuiltStillLoadsWithItsAgentsStandingStill) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> build;
  };
  const Case cases[] = {
      {"no walkable geometry", [](Scene& s) { Block(s, "crate", {0, 0.5f, 0}, {1, 1, 1}, NavMeshRole::Obstacle); }},
      {"a floor far too large", [](Scene& s) { Block(s, "plain", {0, -0.5f, 0}, {3000, 1, 3000}, NavMeshRole::Walkable); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture has to be in place before the load, because the errors are logged while the mesh
    // is being built.
    LogCapture log;
    LoadScene("broken yard", [&](Scene& s) {
      c.build(s);
      SceneObject& person = s.Create("person");
      person.Place().SetLocalPosition({1, 0, 1});
      person.Add<NavAgent>();
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'broken yard'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be built"));
    EXPECT_FALSE(World().HasNavMesh());
    SceneObject* person = engine.FindObject("person");
    ASSERT_NE(person, nullptr) << "the scene loaded";
    NavAgent& agent = *person->Get<NavAgent>();
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    Frames(50);
    EXPECT_EQ(person->Place().Position(), Vec3(1, 0, 1));
    EXPECT_FALSE(agent.HasPath());
    // Written as a negated "less than" so that it also holds for infinity and for NaN, which an
    // ordinary "greater than" check would reject.
    EXPECT_FALSE(agent.RemainingDistance() < 0.1f) << "never reads as arrived";
  }
}

TEST_F(NavTest, TheSameWalkAtEveryFrameRate) {
  auto walk = [&](float dt) {
    LoadRoom([](Scene& s) { Block(s, "box", {0, 0.5f, 0}, {2, 1, 4}, NavMeshRole::Obstacle); });
    NavAgent& a = Agent("a", kWest);
    NavAgent& b = Agent("b", {4, 0, 1});
    a.SetDestination(kEast);
    b.SetDestination({-4, 0, 1});
    // Every run covers the same 3 s: 150 frames at 0.02, 300 at 0.01 and 75 at 0.04. Adding 0.5
    // rounds to the nearest count, since the division may fall just short of a whole number.
    Frames(int(3.f / dt + 0.5f), dt);
    return std::pair(a.Place().Position(), b.Place().Position());
  };
  const auto reference = walk(0.02f);
  for (float dt : {0.01f, 0.04f}) {
    SCOPED_TRACE(dt);
    // The positions must match exactly, not nearly, so the walk and the two agents' avoidance may
    // not depend on the frame length.
    EXPECT_EQ(walk(dt), reference);
  }
}

// People carry a kinematic capsule: walked by their agent, they still go in and out of zones.
TEST_F(NavTest, AnAgentWalkingThroughADoorZoneEntersAndLeavesItOnBothSides) {
  LoadRoom([&](Scene& s) {
    SceneObject& door = s.Create("door");
    door.Place().SetLocalPosition({0, 1, 0});
    auto& zone = door.Add<BoxCollider>();
    // The zone spans x -0.5 to 0.5 across the agent's straight line, so the agent has to go in on
    // one side and out on the other.
    zone.SetSize({1, 2, 3});
    zone.SetIsTrigger(true);
    door.Add<ContactLog>(j, "door");
  });
  NavAgent& agent = Agent("customer", kWest);
  SceneObject& body = agent.Object();
  auto& capsule = body.Add<CapsuleCollider>();
  capsule.SetRadius(0.3f);
  capsule.SetHeight(1.8f);
  // A capsule 1.8 m high centred at 0.9 stands with its foot at the agent's own position on the
  // floor.
  capsule.SetCenter({0, 0.9f, 0});
  body.Add<RigidBody>().SetIsKinematic(true);
  body.Add<ContactLog>(j, "customer");
  agent.SetDestination(kEast);
  EXPECT_TRUE(WalkUntilArrived(agent, 6.f));
  Frames(2);
  EXPECT_EQ(j, (std::vector<std::string>{"door.Enter:customer", "customer.Enter:door", "door.Exit:customer",
                                         "customer.Exit:door"}));
}

TEST_F(NavTest, ADestinationGivenWhileTheSceneIsBeingBuiltIsWalkedOnceItsMeshIsThere) {
  // a person sent off as soon as it is created, before the scene has its mesh
  struct SetOff : Component {
    // True even though there is no mesh yet: the request is kept until the mesh exists. Once a
    // scene has loaded without a mesh, the same call returns false.
    void OnCreated() override { sent = Object().Get<NavAgent>()->SetDestination(kEast); }
    bool sent = false;
  };
  LoadRoom([](Scene& s) {
    SceneObject& person = s.Create("person");
    person.Place().SetLocalPosition(kWest);
    // The agent is added before SetOff, whose OnCreated looks it up and uses it without a null
    // check.
    person.Add<NavAgent>();
    person.Add<SetOff>();
  });
  SceneObject& person = *engine.FindObject("person");
  EXPECT_TRUE(person.Get<SetOff>()->sent);
  NavAgent& agent = *person.Get<NavAgent>();
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(WalkUntilArrived(agent, 6.f));
  EXPECT_LT(Math::Distance(person.Place().Position(), kEast), 0.1f);
}
