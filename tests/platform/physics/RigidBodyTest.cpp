/*
 * Runs rigid bodies through whole frames and checks where they end up: thrown, carried,
 * teleported, robbed of their support or passing through an ignored layer. The first test builds a
 * separate engine for each frame rate, while the others share the fixture's scene helpers. Many
 * checks wait for a body to come to rest first, because waking a sleeping body is part of what is
 * tested. A box of 0.4 m rests with its centre at y = 0.2 on the floor, which is the height most
 * endings look for.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {
// Outcome of one throw, copied out by value because the engine that ran it ends with ThrowBox.
struct Thrown {
  Vec3 position;
  Quat rotation;
  int boxCollisions;
  int floorCollisions;
  bool sleeping;
  float speed;
};

// Throws a box from 1.5 m up at the given frame rate and lets it settle for four seconds.
Thrown ThrowBox(float frameDt) {
  // Declared before the engine so that it is destroyed after it: the ContactLog components hold a
  // reference to this vector.
  std::vector<std::string> j;
  Engine engine;
  SceneObject& floor = engine.Create("floor");
  floor.Place().SetLocalPosition({0, -0.5f, 0});
  floor.Add<BoxCollider>().SetSize({20, 1, 20});
  floor.Add<ContactLog>(j, "floor");
  SceneObject& box = engine.Create("box");
  box.Place().SetLocalPosition({0, 1.5f, 0});
  box.Add<BoxCollider>().SetSize(Vec3(0.4f));
  auto& body = box.Add<RigidBody>();
  box.Add<ContactLog>(j, "box");
  body.AddImpulse({1.5f, 1.f, 0.5f});
  // Rounded to the nearest whole frame: 0.02 gives 200 frames, 1/60 gives 240, and 0.03 gives 133,
  // which is 3.99 s. The small shortfall does not matter once the box has come to rest.
  const int frames = int(4.f / frameDt + 0.5f);
  for (int i = 0; i < frames; ++i) engine.Frame(frameDt);
  return {box.Place().Position(), box.Place().Rotation(),
          int(std::count(j.begin(), j.end(), "box.Collision:floor")),
          int(std::count(j.begin(), j.end(), "floor.Collision:box")), body.IsSleeping(), glm::length(body.velocity())};
}
}  // namespace

TEST(RigidBodyTest, AThrownBoxFallsLandsOnceAndComesToRestAlikeAtEveryFrameRate) {
  const Thrown reference = ThrowBox(0.02f);
  EXPECT_NEAR(reference.position.y, 0.2f, 0.02f) << "resting on the floor, half its size up";
  EXPECT_GT(reference.position.x, 0.5f) << "the impulse carried it sideways";
  // Exactly one report on each side: lying on the floor for the rest of the run must not add more.
  EXPECT_EQ(reference.boxCollisions, 1);
  EXPECT_EQ(reference.floorCollisions, 1);
  EXPECT_TRUE(reference.sleeping);
  EXPECT_LT(reference.speed, 1e-3f);

  for (float dt : {0.01f, 0.03f, 0.04f, 1.f / 60.f}) {
    SCOPED_TRACE("frame dt " + std::to_string(dt));
    const Thrown run = ThrowBox(dt);
    // Exact equality on purpose. A tolerance would hide a flight that depends on how time is cut
    // into frames.
    EXPECT_EQ(run.position, reference.position) << "the same fixed steps give the same flight";
    EXPECT_EQ(run.rotation, reference.rotation);
    EXPECT_EQ(run.boxCollisions, 1);
  }
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffAndAKinematicBodyStaysWhereItsPlacementIs) {
  Floor();
  SceneObject& floating = Box("floating", {0, 2, 0});
  floating.Get<RigidBody>()->SetUseGravity(false);
  SceneObject& held = Box("held", {2, 2, 0});
  held.Get<RigidBody>()->SetIsKinematic(true);
  Seconds(1.f);
  EXPECT_FLOAT_EQ(floating.Place().Position().y, 2.f);
  EXPECT_EQ(held.Place().Position(), Vec3(2, 2, 0));

  held.Place().SetLocalPosition({3, 1.5f, 0});  // moved by code: the body follows
  floating.Get<RigidBody>()->SetVelocity({0, 0, 1});
  Seconds(1.f);
  EXPECT_EQ(held.Place().Position(), Vec3(3, 1.5f, 0));
  // 1 m/s for one second; the tolerance equals the distance covered in a single 0.02 s frame.
  EXPECT_NEAR(floating.Place().Position().z, 1.f, 0.02f);
  EXPECT_NEAR(floating.Place().Position().y, 2.f, 1e-4f);

  // The body has drifted along z but is still above the 20 m slab, so with gravity back it falls
  // from 2 and rests at 0.2.
  floating.Get<RigidBody>()->SetUseGravity(true);
  Seconds(2.f);
  EXPECT_NEAR(floating.Place().Position().y, 0.2f, 0.02f);
}

// The carry-and-throw of a box: kinematic in the hand, following the hand; then let go,
// dynamic with gravity and an impulse.
TEST_F(PhysicsTest, ABoxCarriedKinematicallyFollowsTheHandAndFliesWhenThrown) {
  Floor();
  SceneObject& hand = engine.Create("hand");
  hand.Place().SetLocalPosition({0, 1.2f, 0});
  SceneObject& box = Box("box", {0, 0.2f, 0});
  box.Add<ContactLog>(j, "box");
  Seconds(0.5f);
  auto& body = *box.Get<RigidBody>();
  // From here the placement drives the body, so parenting it to the hand is enough to carry it.
  // The collider stays off until the box is let go.
  body.SetIsKinematic(true);
  box.Get<BoxCollider>()->SetEnabled(false);
  box.Place().SetParent(&hand.Place(), false);
  box.Place().SetLocalPosition({0, 0, 0.5f});
  // 50 steps of 0.02 m bring the hand to x = 1, and the box must arrive there with it.
  for (int i = 0; i < 50; ++i) {
    hand.Place().SetLocalPosition(hand.Place().localPosition + Vec3(0.02f, 0, 0));
    Frames(1);
  }
  EXPECT_NEAR(box.Place().Position().x, 1.f, 1e-5f);
  EXPECT_NEAR(box.Place().Position().y, 1.2f, 1e-5f) << "no gravity while held";

  // Drops anything logged while the box first stood on the floor, so the final count is about the
  // throw alone.
  j.clear();
  // The box has to keep its world placement when it leaves the hand, so that the flight starts
  // near (1, 1.2, 0.5) and not at its local offset.
  box.Place().SetParent(nullptr, true);
  box.Get<BoxCollider>()->SetEnabled(true);
  // Comes before the impulse, because a kinematic body goes by its placement and not by forces.
  body.SetIsKinematic(false);
  body.AddImpulse({0, 1.f, 2.f});
  Seconds(3.f);
  EXPECT_GT(box.Place().Position().z, 1.2f) << "thrown forward from 0.5";
  EXPECT_NEAR(box.Place().Position().y, 0.2f, 0.02f);
  EXPECT_EQ(Count("box.Collision:floor"), 1);
}

TEST_F(PhysicsTest, ADynamicBodyMovedByCodeIsTeleportedAndKeepsFalling) {
  Floor();
  SceneObject& box = Box("box", {0, 0.2f, 0});
  Seconds(3.f);
  // Without a sleeping body here, the test would not show that moving the placement wakes it.
  ASSERT_TRUE(box.Get<RigidBody>()->IsSleeping());
  box.Place().SetLocalPosition({5, 3, 5});
  Frames(1);
  EXPECT_NEAR(box.Place().Position().x, 5.f, 1e-4f);
  EXPECT_LT(box.Place().Position().y, 3.f) << "awake and falling again";
  Seconds(2.f);
  EXPECT_NEAR(box.Place().Position().y, 0.2f, 0.02f);
}

TEST_F(PhysicsTest, SwitchingOffTheColliderUnderARestingBoxLetsItFall) {
  Floor();
  SceneObject& shelf = engine.Create("shelf");
  shelf.Place().SetLocalPosition({0, 1, 0});
  shelf.Add<BoxCollider>().SetSize({2, 0.1f, 2});
  SceneObject& box = Box("box", {0, 1.25f, 0});
  Seconds(3.f);
  // The shelf's top is at 1 + 0.05 and half the box is 0.2, hence 1.25. Both asserts make sure the
  // box truly rests on the shelf before it is taken away; nothing touches the box itself
  // afterwards, so losing its support has to wake it.
  ASSERT_NEAR(box.Place().Position().y, 1.25f, 0.02f);
  ASSERT_TRUE(box.Get<RigidBody>()->IsSleeping());
  shelf.Get<BoxCollider>()->SetEnabled(false);
  Seconds(2.f);
  EXPECT_NEAR(box.Place().Position().y, 0.2f, 0.02f);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
  SceneObject& floor = Floor();
  floor.SetLayer(9);
  SceneObject& ghost = Box("ghost", {0, 1, 0});
  ghost.SetLayer(8);
  SceneObject& solid = Box("solid", {2, 1, 0});
  solid.SetLayer(7);
  Physics::IgnoreLayerCollision(8, 9);
  // Asked in the opposite order to the call above: the rule holds for the pair, whichever layer is
  // named first.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  Seconds(1.f);
  // The slab's underside is at y = -1, so the ghost has gone right through it, while the box on
  // layer 7 still lands.
  EXPECT_LT(ghost.Place().Position().y, -1.f);
  EXPECT_NEAR(solid.Place().Position().y, 0.2f, 0.02f);
}
