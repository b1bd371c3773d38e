/*
 * Drives a pet through injected input and checks the animation bools it sets and the wing clips it
 * plays. The fixture builds one object with an animator, a sound source and the pet; axis values
 * go into the input system and show in the animator after a frame. An injected axis keeps its
 * value over later frames until it is injected again.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

#include "EngineFixture.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "player/PetAudio.h"

namespace {
// A pet as the scene builds one: its animation controller knows the three bools.
class PetTest : public EngineTest {
 protected:
  InputSystem& input = AddSystem<InputSystem>();
  SceneObject& petObject = engine.Create("pet");
  // Members are built in the order they are declared: the animator and the sound source must be on
  // the object before PetAudio, which picks them up when it is created.
  AnimationController& animator = addAnimator();
  SoundSource& source = petObject.Add<SoundSource>();
  PetAudio& pet = petObject.Add<PetAudio>();

  AnimationController& addAnimator() {
    auto& a = petObject.Add<AnimationController>();
    auto definition = std::make_shared<AnimatorDefinition>();
    for (const char* name : {"Move", "Right", "Left"})
      definition->parameters.push_back({.name = name, .type = AnimatorParameterType::Bool});
    definition->states.push_back({.name = "Idle"});
    a.definition = definition;
    return a;
  }
  std::array<bool, 3> Bools() const { return {animator.GetBool("Move"), animator.GetBool("Right"), animator.GetBool("Left")}; }
};
}  // namespace

TEST_F(PetTest, TheAnimationBoolsFollowTheMoveAndLookInput) {
  EXPECT_EQ(pet.My_animator, &animator) << "taken from the pet object when created";
  EXPECT_EQ(pet.My_audioSource, &source);
  struct Case {
    const char* name;
    Vec2 move, look;
    std::array<bool, 3> expected;  // Move, Right, Left
  };
  // Move follows any non-zero move input, however small. Right means looking down and Left looking
  // up, both from the look's y; its x sets nothing.
  const Case cases[] = {
      {"still", {0.f, 0.f}, {0.f, 0.f}, {false, false, false}},
      {"walking forward", {0.f, 1.f}, {0.f, 0.f}, {true, false, false}},
      {"stick barely off centre", {0.01f, 0.f}, {0.f, 0.f}, {true, false, false}},
      {"looking down", {0.f, 0.f}, {0.f, -2.f}, {false, true, false}},
      {"looking up while strafing", {-1.f, 0.f}, {3.f, 2.f}, {true, false, true}},
      {"turning sideways only", {0.f, 0.f}, {5.f, 0.f}, {false, false, false}},
  };
  // One pet runs through all the cases, so they also show bools going back: the last must clear
  // the Move and Left that the one before it set.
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
  // Checked before any frame has run: disabling itself clears the bools. The three frames after it
  // show that the held input does not set them again.
  EXPECT_EQ(Bools(), (std::array<bool, 3>{false, false, false}));
  Frames(3);
  EXPECT_EQ(Bools(), (std::array<bool, 3>{false, false, false}));
  pet.SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(animator.GetBool("Move"));
}

TEST_F(PetTest, EachWingSoundIsPlayedAboutEquallyOften) {
  for (int i = 0; i < 3; ++i)
    pet.WingClips.push_back(std::make_shared<const AudioClip>(AudioClip{"wing" + std::to_string(i), 44100, std::vector<float>(4410, 0.1f)}));
  // A fixed seed gives the same draws on every run, so the counts below cannot fail by chance now
  // and then.
  Random::Seed(7);
  std::map<const AudioClip*, int> counts;
  for (int i = 0; i < 3000; ++i) {
    pet.PlaySound();
    ASSERT_TRUE(source.isPlaying());
    // Counted by clip address: a clip from elsewhere, or none at all, would add a fourth key and
    // break the size check.
    ++counts[source.clip.get()];
  }
  ASSERT_EQ(counts.size(), 3u) << "only the pet's wing clips, and all of them";
  // 3000 even draws over 3 clips give 1000 each with a spread of about 26, so 100 is nearly four
  // times that.
  for (const auto& [clip, n] : counts) EXPECT_NEAR(n, 1000, 100) << clip->name;
}
