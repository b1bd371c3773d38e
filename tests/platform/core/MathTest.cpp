/*
 * Fixes the rotation conventions: angles in degrees read back within 0 to 360, and the axes and
 * the order of turns stay as the rest of the code expects. Changing a sign or an order in the
 * conversions shows up here.
 */
#include <gtest/gtest.h>

#include "platform/math/Math.h"

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0},     {0, 90, 0},     {10, 20, 30},  {-10, -20, -30}, {45, 270, 180},
                        {89, 359, 1},  {300, 10, 350}, {0, 180, 0},   {270.5f, 0, 0},  {5, 720, -725}};
  for (const Vec3& e : cases) {
    const Vec3 back = Math::ToEuler(Math::FromEuler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
      // The input is wrapped into the same range first: -725 becomes 355 and 720 becomes 0.
      EXPECT_NEAR(back[i], Math::WrapDegrees(e[i]), 2e-3f) << "axis " << i << " of " << e.x << "," << e.y << "," << e.z;
    }
  }
}

TEST(MathTest, PitchBeyondNinetyReadsBackAsTheSameRotation) {
  for (const Vec3& e : {Vec3{120, 30, 10}, Vec3{90, 45, 0}, Vec3{-90, 10, 0}, Vec3{180, 0, 0}}) {
    const Quat q = Math::FromEuler(e);
    // Compares rotations, not angles, since several triples describe one turn: {120, 30, 10}
    // equals {60, 210, 190}.
    EXPECT_LT(Math::Angle(q, Math::FromEuler(Math::ToEuler(q))), 0.05f);
  }
}

TEST(MathTest, AxesFollowTheConvention) {
  auto near = [](Vec3 a, Vec3 b) { return Math::Distance(a, b) < 1e-5f; };
  EXPECT_TRUE(near(Math::FromEuler({0, 90, 0}) * Math::Forward, {1, 0, 0})) << "positive yaw turns forward to the right";
  EXPECT_TRUE(near(Math::FromEuler({90, 0, 0}) * Math::Forward, {0, -1, 0})) << "positive pitch tips forward down";
  // roll applies first, then pitch, then yaw
  const Quat q = Math::FromEuler({30, 60, 90});
  const Quat manual = Math::FromEuler({0, 60, 0}) * Math::FromEuler({30, 0, 0}) * Math::FromEuler({0, 0, 90});
  EXPECT_LT(Math::Angle(q, manual), 1e-3f);
  EXPECT_TRUE(near(Math::LookRotation({1, 0, 0}) * Math::Forward, {1, 0, 0}));
  // Looking left is a yaw of -90, read back as 270.
  EXPECT_NEAR(Math::ToEuler(Math::LookRotation({-1, 0, 0})).y, 270.f, 1e-3f);
}
