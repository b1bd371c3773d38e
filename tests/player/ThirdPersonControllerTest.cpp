/*
 * Walks, jumps, turns and looks with the player in small physics scenes and checks where the body
 * and camera end up. Input is injected, frames are stepped by hand, and the placement is read back
 * after them, or after every frame where a passing moment matters. Yaw 0 faces +z and 90 faces +x;
 * a positive pitch looks down. An injected axis stays held until it is set to zero, so tests that
 * go on to something else release it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"

namespace {
// The shorter way round between two headings, from 0 to 180: 350 and 10 are 340 apart by
// subtraction, which becomes 20.
float YawDifference(float a, float b) {
  float d = std::fmod(std::abs(a - b), 360.f);
  return d > 180.f ? 360.f - d : d;
}
}  // namespace

TEST_F(PlayerTest, WalkingIntoAWallStopsAtItWithoutPassingThrough) {
  struct Case {
    const char* name;
    float yaw;        // heading of the walk, degrees
    float speed;      // metres per second
    float dt;         // frame length
  };
  // The last case moves 20 * 0.05 = 1 m a frame at a wall 0.1 m thick, so testing only the end
  // position of each step could miss the wall. At 35 degrees the walk drifts about 7 m sideways in
  // 4 s, from x = -4 to about 3, still in front of the wall, which ends at x = 10.
  const Case cases[] = {
      {"straight at 60 fps", 0.f, 3.f, 1.f / 60.f},
      {"straight at 20 fps", 0.f, 3.f, 0.05f},
      {"at an angle, sliding along", 35.f, 3.f, 1.f / 60.f},
      {"a metre a frame at a thin wall", 0.f, 20.f, 0.05f},
  };
  Floor();
  Wall("wall", {0.f, 1.5f, 3.05f}, {20.f, 3.f, 0.1f});  // its near face at z = 3
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThirdPersonController& tpc = Player({-4.f, 0.f, 0.f}, c.yaw);
    tpc.MoveSpeed = c.speed;
    const float start = tpc.Place().Position().x;
    input.InjectAxis("Vertical", 1.f);
    float deepest = 0.f;
    for (int i = 0; i < int(4.f / c.dt); ++i) {
      engine.Frame(c.dt);
      // Kept for every frame, as the last position alone would not show a player who went into the
      // wall and was pushed back.
      deepest = std::max(deepest, tpc.Place().Position().z);
    }
    input.InjectAxis("Vertical", 0.f);
    engine.Frame(c.dt);
    const Vec3 p = tpc.Place().Position();
    EXPECT_LE(deepest, 3.f - 0.3f + 0.01f) << "the capsule's front never crosses the wall's face";
    EXPECT_GT(p.z, 3.f - 0.3f - 0.05f) << "it walked all the way up to the wall";
    EXPECT_NEAR(p.y, 0.f, 0.02f) << "on the floor";
    EXPECT_TRUE(tpc.Grounded());
    if (c.yaw != 0.f) {
      EXPECT_GT(p.x - start, 1.f) << "the blocked part of the walk turned into sliding along the wall";
    }
    // The next case builds its own player, so this one is taken out of the scene first.
    tpc.Object().Destroy();
    engine.FreeDestroyed();
  }
}

TEST_F(PlayerTest, JumpRisesToTheJumpHeightAndLandsOnTheFloor) {
  Floor();
  ThirdPersonController& tpc = Player({0.f, 0.f, 0.f});
  // Lets the player settle, so that the jump starts from the ground.
  Run(0.3f);
  ASSERT_TRUE(tpc.Grounded());
  input.InjectKeyPress(Key::Space);
  float highest = 0.f;
  bool leftGround = false;
  for (int i = 0; i < 120; ++i) {
    engine.Frame(kDt);
    highest = std::max(highest, tpc.Place().Position().y);
    leftGround = leftGround || !tpc.Grounded();
    ASSERT_GE(tpc.Place().Position().y, -0.001f) << "never below the floor, frame " << i;
  }
  EXPECT_TRUE(leftGround);
  EXPECT_NEAR(highest, tpc.JumpHeight, 0.06f);
  EXPECT_TRUE(tpc.Grounded()) << "landed again";
  EXPECT_NEAR(tpc.Place().Position().y, 0.f, 0.001f);
}

TEST_F(PlayerTest, ALowStepIsClimbedAndAHighOneBlocks) {
  Floor();
  Wall("step", {0.f, 0.1f, 2.f}, {1.f, 0.2f, 1.f});   // 0.2 m: walked up
  Wall("crate", {5.f, 0.25f, 2.f}, {1.f, 0.5f, 1.f});  // 0.5 m: must be jumped
  ThirdPersonController& low = Player({0.f, 0.f, 0.f});
  ThirdPersonController& high = Player({5.f, 0.f, 0.f});
  // Both players answer the same input, so one run tests both heights.
  input.InjectAxis("Vertical", 1.f);
  Run(0.8f);  // 2.4 m at full speed
  EXPECT_NEAR(low.Place().Position().y, 0.2f, 0.01f);
  // The step reaches from z = 1.5 to 2.5: past 1.6 the player is on top of it, and 2.4 m of
  // walking cannot carry it off the far edge.
  EXPECT_GT(low.Place().Position().z, 1.6f);
  EXPECT_NEAR(high.Place().Position().y, 0.f, 0.01f);
  EXPECT_LE(high.Place().Position().z, 1.5f - 0.3f + 0.01f);
}

TEST_F(PlayerTest, DisabledItNeitherMovesNorOverwritesAPlacementSetFromOutside) {
  Floor();
  ThirdPersonController& tpc = Player({0.f, 0.f, 0.f});
  Run(0.2f);
  tpc.SetEnabled(false);
  PlayerController::instance->SetTrans({3.f, 0.5f, 1.f}, {0.f, 90.f, 0.f});  // above the floor: no falling either
  input.InjectAxis("Vertical", 1.f);
  input.InjectAxis("Mouse X", 5.f);
  Run(1.f);
  EXPECT_EQ(tpc.Place().Position(), Vec3(3.f, 0.5f, 1.f));
  EXPECT_NEAR(tpc.Place().Euler().y, 90.f, 1e-3f);

  // The look input is released before enabling, or the frames below would turn the player away
  // from +x.
  input.InjectAxis("Mouse X", 0.f);
  tpc.SetEnabled(true);
  // No frame has run since enabling, so SetEnabled itself must take the yaw over from the
  // placement.
  EXPECT_NEAR(tpc.CameraYaw(), 90.f, 1e-3f) << "looking goes on from where it was put";
  Run(0.5f);
  EXPECT_GT(tpc.Place().Position().x, 3.5f) << "enabled again it walks, along +x where it faces";
}

TEST_F(PlayerTest, LookingTurnsTheCameraAndTheCharacterWithPitchClamped) {
  Floor();
  ThirdPersonController& tpc = Player({0.f, 0.f, 0.f});
  input.InjectAxis("Mouse X", 10.f);
  input.InjectAxis("Mouse Y", -4.f);
  Frames(1, kDt);
  // The look input is a movement per frame and is not scaled by the frame time.
  EXPECT_NEAR(tpc.CameraYaw(), 10.f * tpc.LookSensitivity, 1e-3f);
  EXPECT_NEAR(tpc.CameraPitch(), 4.f * tpc.LookSensitivity, 1e-3f) << "moving down looks down";
  EXPECT_NEAR(tpc.Place().Euler().y, tpc.CameraYaw(), 1e-3f) << "first person: the body turns with the view";
  const Vec3 eyes = tpc.CameraTarget->Euler();
  EXPECT_NEAR(eyes.x, tpc.CameraPitch(), 1e-3f);
  // The mouse input is still held, so pitch keeps adding up until the clamp stops it.
  Frames(100, kDt);
  EXPECT_FLOAT_EQ(tpc.CameraPitch(), tpc.BottomClamp);
}

TEST_F(PlayerTest, RotateToTargetFacesTheTargetThenTheCameraSettlesLevelOnTheSameYaw) {
  struct Case {
    const char* name;
    Vec3 target;
    float expectedYaw;
  };
  // The expected yaw is atan2(x, z) of the target: (-5, 1) gives -78.690, written as 360 - 78.690
  // = 281.310.
  const Case cases[] = {
      {"behind", {0.f, 0.f, -5.f}, 180.f},
      {"right", {5.f, 3.f, 0.f}, 90.f},  // height does not matter
      {"left, a little ahead", {-5.f, 0.f, 1.f}, 360.f - 78.690f},
      {"almost ahead", {0.05f, 0.f, 5.f}, 0.573f},
  };
  Floor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThirdPersonController& tpc = Player({0.f, 0.f, 0.f});
    input.InjectAxis("Mouse Y", -6.f);  // look down first, so there is pitch to level out
    Frames(1, kDt);
    input.InjectAxis("Mouse Y", 0.f);
    ASSERT_GT(tpc.CameraPitch(), 5.f);

    SequenceHandle turn = tpc.StartSequence(tpc.RotateToTarget(c.target));
    // Compared with the running state rather than with false, so the check also holds for a turn
    // that is already over.
    EXPECT_EQ(Input::MovementControlsShown(), !turn.IsRunning()) << "hidden while turning";
    int frames = 0;
    // The frame limit makes a turn that never ends fail the test instead of hanging it.
    while (turn.IsRunning() && frames < 600) {
      engine.Frame(kDt);
      ++frames;
    }
    ASSERT_FALSE(turn.IsRunning());
    EXPECT_LT(YawDifference(tpc.Place().Euler().y, c.expectedYaw), 0.1f);
    EXPECT_NEAR(tpc.Place().Euler().x, 0.f, 1e-3f);
    EXPECT_TRUE(Input::MovementControlsShown()) << "shown again once facing the target";
    // Half a turn is the longest: 180 / 200 = 0.9 s, about 54 frames, with 2 to spare.
    EXPECT_LE(frames, int(180.f / 200.f / kDt) + 2) << "at most 200 degrees a second";

    // The camera goes on aligning after the body has finished. The frame count carries on from the
    // turn, so 1200 limits both together.
    while (tpc.CameraAligning() && frames < 1200) {
      engine.Frame(kDt);
      ++frames;
    }
    EXPECT_FALSE(tpc.CameraAligning());
    EXPECT_LT(YawDifference(tpc.CameraYaw(), c.expectedYaw), 1.f);
    EXPECT_LT(std::abs(tpc.CameraPitch()), 1.f);
    EXPECT_LT(YawDifference(tpc.Place().Euler().y, c.expectedYaw), 0.1f) << "the settled camera did not drag the body";
    tpc.Object().Destroy();
    engine.FreeDestroyed();
  }
}

TEST_F(PlayerTest, LookingDuringTheAlignmentIsIgnoredUntilItIsNearlyDone) {
  Floor();
  ThirdPersonController& tpc = Player({0.f, 0.f, 0.f});
  tpc.StartSequence(tpc.RotateToTarget(Vec3(0.f, 0.f, -5.f)));
  input.InjectAxis("Mouse X", 3.f);  // the player keeps moving the mouse
  Frames(3, kDt);
  const float early = tpc.CameraYaw();
  EXPECT_TRUE(tpc.CameraAligning()) << "far from the goal the look input does not end it";
  EXPECT_GT(YawDifference(early, 0.f), 0.f);
  EXPECT_LT(YawDifference(early, 180.f), 180.f);
  int frames = 0;
  while (tpc.CameraAligning() && frames++ < 600) engine.Frame(kDt);
  // The extra 3 * LookSensitivity allows for one frame of the held mouse input on top of the 5
  // degrees.
  EXPECT_LT(YawDifference(tpc.CameraYaw(), 180.f), 5.f + 3.f * tpc.LookSensitivity)
      << "handed over to looking within 5 degrees of the goal";
  const float handedOver = tpc.CameraYaw();
  Frames(1, kDt);
  EXPECT_NEAR(YawDifference(tpc.CameraYaw(), handedOver), 3.f * tpc.LookSensitivity, 1e-3f) << "looking again";
}
