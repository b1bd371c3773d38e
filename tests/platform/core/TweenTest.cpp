/*
 * Runs tweens frame by frame on a live engine and checks what they write to a placement halfway,
 * at the end, and when paused, restarted, killed or left without their object. A tween starts
 * through Tweens, advances with Frames and can be steered later through its TweenHandle. Linear
 * easing makes the halfway values easy to work out: 0.25 s of a 0.5 s move to x = 2 gives x = 1.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Tween.h"

TEST_F(EngineTest, MoveReachesItsTargetInGameTimeAndCompletesOnce) {
  SceneObject& box = engine.Create("box");
  int completions = 0;
  Tweens::Move(box.Place(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(10, 0.025f);  // 0.25 s
  EXPECT_NEAR(box.Place().Position().x, 1.f, 1e-4f);
  // timeScale is static, so it has to go back to 1 both for the rest of this move and for later
  // tests.
  Time::timeScale = 0.f;
  Frames(10, 0.025f);
  EXPECT_NEAR(box.Place().Position().x, 1.f, 1e-4f) << "paused with the game";
  Time::timeScale = 1.f;
  Frames(20, 0.025f);
  EXPECT_EQ(box.Place().Position(), Vec3(2, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.Tweens().Count(), 0);
}

TEST_F(EngineTest, KillStopsWithoutCompletingAndRestartReplaysFromTheStart) {
  SceneObject& lid = engine.Create("lid");
  int completions = 0;
  // Without auto-kill the finished tween can still be restarted, which the second Restart() below
  // relies on.
  TweenHandle open = Tweens::LocalRotate(lid.Place(), {0, 0, 90}, 0.4f).SetEase(Ease::Linear).SetAutoKill(false)
                         .OnComplete([&] { ++completions; });
  Frames(10, 0.02f);
  const float halfway = lid.Place().LocalEuler().z;
  EXPECT_NEAR(halfway, 45.f, 0.1f);
  // Restart() puts the start value back by itself: no frame runs before the check.
  open.Restart();
  EXPECT_NEAR(lid.Place().LocalEuler().z, 0.f, 1e-3f);
  Frames(25, 0.02f);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(lid.Place().LocalEuler().z, 90.f, 1e-3f);
  open.Restart();
  Frames(5, 0.02f);
  open.Kill();
  const float stopped = lid.Place().LocalEuler().z;
  Frames(30, 0.02f);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(lid.Place().LocalEuler().z, stopped);
  EXPECT_FALSE(open.IsActive());
}

TEST_F(EngineTest, PunchScaleSwingsAndSettlesBackOnItsOriginalScale) {
  SceneObject& msg = engine.Create("message");
  msg.Place().SetLocalScale(Vec3(1.f));
  Tweens::PunchScale(msg.Place(), Vec3(0.3f), 0.5f, 6, 0.5f);
  float maxX = 0.f, minX = 2.f;
  for (int i = 0; i < 30; ++i) {
    Frames(1, 0.02f);
    maxX = std::max(maxX, msg.Place().localScale.x);
    minX = std::min(minX, msg.Place().localScale.x);
  }
  EXPECT_GT(maxX, 1.15f);
  EXPECT_LT(minX, 1.f) << "swings back past the start";
  EXPECT_GT(minX, 1.f - 0.3f * 0.5f - 1e-4f) << "but only as far as the elasticity allows";
  EXPECT_EQ(msg.Place().localScale, Vec3(1.f));
}

TEST_F(EngineTest, TweenOfAFreedObjectIsDropped) {
  SceneObject& box = engine.Create("box");
  // The tween has a full second to run, so three frames can empty the list only because its object
  // is gone.
  Tweens::Move(box.Place(), {5, 0, 0}, 1.f);
  box.Destroy();
  Frames(3);
  EXPECT_EQ(engine.Tweens().Count(), 0);
}
