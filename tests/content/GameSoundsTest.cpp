/*
 * Registers the game's sounds, looks each up by name and measures its raw samples, then compares
 * them with those of the clips already checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/GameSounds.h"
#include "platform/audio/AudioClip.h"

TEST(GameSoundsTest, EverySoundIsMadeAudibleBoundedAndDistinct) {
  RegisterGameSounds();
  const char* names[] = {"Beep",     "Typing",       "PaymentRejected", "PaymentSucess", "CusArrived",
                         "OpenBox",  "ThrowBox",     "TakeProduct",     "PlaceProduct",  "Error",
                         "ButtonClick", "WingFlap",  "WheelTick"};
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const char* name : names) {
    auto clip = AudioClips::Find(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.02f) << name;
    EXPECT_LT(clip->Length(), 1.5f) << name << " is a short effect";
    float peak = 0.f, energy = 0.f;
    for (float s : clip->samples) {
      // Checked per sample because std::max(peak, NaN) returns peak, so a NaN would slip past the
      // peak limit.
      ASSERT_TRUE(std::isfinite(s)) << name;
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    EXPECT_LE(peak, 1.f) << name;
    // This is the mean of the squares: 1e-4 corresponds to an RMS level of 0.01.
    EXPECT_GT(energy / float(clip->samples.size()), 1e-4f) << name << " must be audible";
    EXPECT_LT(std::fabs(clip->samples.back()), 0.05f) << name << " must not end in a click";
    // Only earlier clips are in the list, so each pair is compared once.
    for (const auto& other : clips) EXPECT_NE(other->samples, clip->samples) << name << " vs " << other->name;
    clips.push_back(clip);
  }
}
