#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "EngineFixture.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "player/PetAudio.h"

namespace {
class PetTest : public EngineTest {
 protected:
  InputSystem& input = AddSystem<InputSystem>();
  PetAudio& pet = engine.Create("pet").Add<PetAudio>();

  std::array<bool, 3> Bools() const { return {pet.GetBool("Move"), pet.GetBool("Right"), pet.GetBool("Left")}; }
};
}  // namespace

TEST_F(PetTest, TheAnimationBoolsFollowTheMoveAndLookInput) {
  struct Case {
    const char* name;
    Vec2 move, look;
    std::array<bool, 3> expected;  // Move, Right, Left
  };
  const Case cases[] = {
      {"still", {0.f, 0.f}, {0.f, 0.f}, {false, false, false}},
      {"walking forward", {0.f, 1.f}, {0.f, 0.f}, {true, false, false}},
      {"stick barely off centre", {0.01f, 0.f}, {0.f, 0.f}, {true, false, false}},
      {"looking down", {0.f, 0.f}, {0.f, -2.f}, {false, true, false}},
      {"looking up while strafing", {-1.f, 0.f}, {3.f, 2.f}, {true, false, true}},
      {"turning sideways only", {0.f, 0.f}, {5.f, 0.f}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.InjectAxis("Horizontal", c.move.x);
    input.InjectAxis("Vertical", c.move.y);
    input.InjectAxis("Mouse X", c.look.x);
    input.InjectAxis("Mouse Y", c.look.y);
    Frames(1);
    EXPECT_EQ(Bools(), c.expected);
    EXPECT_EQ(pet._inputmove, c.move);
    EXPECT_EQ(pet._inputlook, c.look);
  }
}

TEST_F(PetTest, DisablingThePetStopsItsAnimationEvenWhileTheStickIsHeld) {
  input.InjectAxis("Vertical", 1.f);
  input.InjectAxis("Mouse Y", 1.f);
  Frames(1);
  ASSERT_EQ(Bools(), (std::array<bool, 3>{true, false, true}));
  pet.SetEnabled(false);
  EXPECT_EQ(Bools(), (std::array<bool, 3>{false, false, false}));
  Frames(3);
  EXPECT_EQ(Bools(), (std::array<bool, 3>{false, false, false}));
  pet.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(pet.GetBool("Move"));
}

TEST_F(PetTest, EachWingSoundIsPlayedAboutEquallyOften) {
  AudioOutput& out = AddSystem<AudioOutput>(false);
  for (int i = 0; i < 3; ++i)
    pet.WingClips.push_back(std::make_shared<const AudioClip>(AudioClip{"wing" + std::to_string(i), 44100, std::vector<float>(4410, 0.1f)}));
  Random::Seed(7);
  std::array<int, 3> counts{};
  for (int i = 0; i < 3000; ++i) {
    pet.PlaySound();
    ASSERT_GE(pet.LastClip(), 0);
    ASSERT_LT(pet.LastClip(), 3);
    ++counts[size_t(pet.LastClip())];
  }
  for (int c : counts) EXPECT_NEAR(c, 1000, 100);
  EXPECT_GT(out.GetMixer().PlayingCount(), 0) << "the sounds went to the mixer";
}
