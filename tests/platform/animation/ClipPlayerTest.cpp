/*
 * Plays short clips on scene objects through ClipPlayer and checks the pose and the fired events
 * after a known number of frames. The lid tests use an opening and a closing clip whose last key
 * and event both lie at 0.6 s, while the looping test uses events without tracks. Events write to
 * the fixture's journal j, so its order is the order of firing.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/animation/ClipPlayer.h"

namespace {
// A box with a lid that opens to -110 degrees about x in 0.6 s and closes again.
std::shared_ptr<AnimationClip> LidClip(const std::string& name, float from, float to, std::vector<std::string>* journal) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = 0.6f;
  clip->tracks.push_back({"Lid", {}, {{0.f, {from, 0, 0}}, {0.6f, {to, 0, 0}}}, {}, {}});
  if (journal) clip->events.push_back({0.6f, name + " done", [journal, name](SceneObject&) { journal->push_back(name + " done"); }});
  return clip;
}

// How far the lid is open, degrees.
float LidAngle(SceneObject& box) { return Math::Angle(box.Place().Find("Lid")->localRotation, Math::Identity); }
}  // namespace

TEST_F(EngineTest, ABoxPlaysItsLidClipsByName) {
  SceneObject& box = engine.Create("box");
  engine.Create("Lid", &box);
  auto& player = box.Add<ClipPlayer>();
  player.clips = {LidClip("Open", 0, -110, &j), LidClip("Close", -110, 0, &j)};

  EXPECT_TRUE(player.Play("Open"));
  // Half of the 0.6 s clip, so half of 110 degrees. The 20 frames that follow bring the time to
  // 0.7 s, past the end.
  Frames(15);  // 0.3 s
  EXPECT_NEAR(LidAngle(box), 55.f, 0.5f);
  EXPECT_TRUE(player.IsPlaying("Open"));
  Frames(20);
  EXPECT_NEAR(LidAngle(box), 110.f, 0.01f);
  // LidAngle has no sign, so this comparison is what shows that the lid turned to -110 and not to
  // 110.
  EXPECT_LT(Math::Angle(box.Place().Find("Lid")->localRotation, Math::FromEuler({-110, 0, 0})), 0.01f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(j, (std::vector<std::string>{"Open done"}));

  EXPECT_TRUE(player.Play("Close"));
  Frames(40);
  EXPECT_NEAR(LidAngle(box), 0.f, 0.01f);
  EXPECT_EQ(j, (std::vector<std::string>{"Open done", "Close done"}));

  LogCapture log;
  EXPECT_FALSE(player.Play("Spin"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'box' has no animation clip 'Spin'"));
}

TEST_F(EngineTest, AClipPlayedOnAHiddenObjectPutsOnItsEndPoseWithoutEvents) {
  SceneObject& box = engine.Create("box");
  engine.Create("Lid", &box);
  auto& player = box.Add<ClipPlayer>();
  player.clips = {LidClip("Open", 0, -110, &j), LidClip("Close", -110, 0, &j)};
  player.Play("Open");
  Frames(40);
  box.SetActive(false);  // back in the pool, lid open
  player.Play("Close");
  // No frame has run since Play, so the end pose must be put on at once.
  EXPECT_NEAR(LidAngle(box), 0.f, 0.01f);
  EXPECT_FALSE(player.IsPlaying());
  box.SetActive(true);
  Frames(40);
  EXPECT_EQ(j, (std::vector<std::string>{"Open done"}));
}

TEST_F(EngineTest, ALoopingClipFiresItsEventsEveryRoundInOrderEvenWithLongFrames) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Blink";
  clip->length = 0.5f;
  clip->loop = true;
  auto note = [this](std::string what) { return [this, what](SceneObject&) { j.push_back(what); }; };
  // Listed out of time order, and 0.7 lies past the 0.5 s length, so no round reaches it.
  clip->events = {{0.25f, "shut", note("shut")}, {0.f, "open", note("open")}, {0.7f, "never", note("never")}};
  for (float dt : {0.02f, 0.3f}) {
    SCOPED_TRACE(dt);
    j.clear();
    SceneObject& eye = engine.Create("eye");
    auto& player = eye.Add<ClipPlayer>();
    player.clips = {clip};
    player.Play("Blink");
    // With 0.3 s frames this is int(4.5) = 4 frames, and the first passes both 0 and 0.25, so it
    // must fire open before shut.
    Frames(int(1.2f / dt + 0.5f), dt);  // 1.2 s: three opens (0, 0.5, 1.0), two shuts (0.25, 0.75)
    EXPECT_EQ(j, (std::vector<std::string>{"open", "shut", "open", "shut", "open"}));
    EXPECT_TRUE(player.IsPlaying());
    eye.Destroy();
    Frames(1, 0.f);
  }
}
