/*
 * Checks the mixer through numbers that can be worked out by hand: clips hold one constant level,
 * so a mixed sample is the tanh of the summed levels. Mix fills interleaved buffers of two floats
 * per frame, Advance moves time on, and the id from Play is what IsPlaying and Stop take.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace {
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds, float level) {
  return std::make_shared<const AudioClip>(Synth::Render(name, seconds, [=](float) { return level; }));
}
float Peak(const std::vector<float>& frames) {
  float m = 0.f;
  for (float s : frames) m = std::max(m, std::fabs(s));
  return m;
}
}  // namespace

TEST(MixerTest, OverlappingVoicesAddUpAndEndAfterTheirLength) {
  Mixer mixer;
  mixer.SetMasterVolume(1.f);
  const auto a = Tone("a", 0.1f, 0.1f), b = Tone("b", 0.2f, 0.2f);
  const auto va = mixer.Play(a, {}), vb = mixer.Play(b, {});
  std::vector<float> out(2 * 441);
  mixer.Mix(out.data(), 441, 44100);  // 10 ms
  // Index 100 lies in frame 50 of 441; there 0.1 + 0.2 = 0.3 goes into the tanh.
  EXPECT_NEAR(out[100], std::tanh(0.3f), 1e-4f) << "both play at once";
  mixer.Advance(0.1f);
  EXPECT_FALSE(mixer.IsPlaying(va));
  EXPECT_TRUE(mixer.IsPlaying(vb));
  mixer.Advance(0.1f);
  EXPECT_FALSE(mixer.IsPlaying(vb));
  mixer.Mix(out.data(), 441, 44100);
  EXPECT_EQ(Peak(out), 0.f);
}

TEST(MixerTest, GroupVolumePitchAndLoopShapeTheVoice) {
  Mixer mixer;
  const auto clip = Tone("c", 0.1f, 0.5f);
  mixer.SetGroupVolume("Sfx", 0.5f);
  const auto quiet = mixer.Play(clip, {.volume = 1.f, .group = "Sfx"});
  std::vector<float> out(2 * 100);
  mixer.Mix(out.data(), 100, 44100);
  // Clip level 0.5 times group volume 0.5 gives 0.25 before the tanh.
  EXPECT_NEAR(out[0], std::tanh(0.25f), 1e-4f);
  mixer.Stop(quiet);

  const auto fast = mixer.Play(clip, {.pitch = 2.f});
  // At pitch 2 the 0.1 s clip lasts 0.05 s, so 0.051 s is just past its end.
  mixer.Advance(0.051f);
  EXPECT_FALSE(mixer.IsPlaying(fast)) << "twice the pitch, half the length";

  const auto looped = mixer.Play(clip, {.loop = true});
  mixer.Advance(1.f);
  EXPECT_TRUE(mixer.IsPlaying(looped));
  mixer.Stop(looped);
  EXPECT_FALSE(mixer.IsPlaying(looped));
  EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
}
