/*
 * Plays sounds by id through an AudioManager and steps the engine's time to see their sources
 * start, restart and end. The fixture fills the sound tables by hand with silent clips of known
 * length, so the moment a sound ends can be worked out from frames times frame length. Playing
 * copies a sound's settings to its source, which then keeps them until the next play. The last
 * test adds an audio output and checks the same behaviour through the mixer's voice count.
 */
#include "player/AudioManager.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/audio/AudioOutput.h"

namespace {
// A silent recording of the given length.
Sound Clip(const char* name, float length) {
  Sound s;
  // Adding 0.5 before the cast rounds to the nearest sample, so 0.08 s gives 80 samples even if
  // the float product falls just short.
  s.clip = std::make_shared<AudioClip>(AudioClip{name, 1000, std::vector<float>(size_t(length * 1000.f + 0.5f))});
  s.mixer = "Effects";
  return s;
}

class AudioTest : public EngineTest {
 protected:
  // Runs after the EngineTest base is built, so the engine is ready; make() must not read the
  // fixture's own fields, which are not all set yet.
  AudioManager* audio = make();
  AudioManager* make() {
    // The tables are filled after Add but before EndBuild, and the tests expect the sources right
    // after make(), with no frame run.
    engine.BeginBuild();
    AudioManager& a = engine.Create("AudioManager").Add<AudioManager>();
    a.CounterSounds = {{cashierSound::Beep, Clip("beep", 0.2f)}, {cashierSound::Typing, Clip("tap", 0.08f)}};
    a.BoxSounds = {{boxSound::OpenBox, Clip("flaps", 0.4f)}};
    a.Sfx = {{sfx::Error, Clip("buzz", 0.3f)}};
    a.Sfx[0].sound.loop = true;
    engine.EndBuild();
    return &a;
  }
  // Needs a sound that already has a source; the pointer is null for a manager that removed
  // itself.
  SoundSource& source(Sound& s) { return *s.source; }
  Sound& beep() { return audio->CounterSounds[0].sound; }
};
}  // namespace

TEST_F(AudioTest, EverySoundGetsItsOwnNamedSourceUnderTheManager) {
  // The number is the position within a sound's own table, so it starts at 0 again for each table.
  const char* names[] = {"Sound_0_Beep", "Sound_1_Typing", "Sound_0_OpenBox", "Sound_0_Error"};
  Sound* sounds[] = {&audio->CounterSounds[0].sound, &audio->CounterSounds[1].sound, &audio->BoxSounds[0].sound,
                     &audio->Sfx[0].sound};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(sounds[i]->source, nullptr) << names[i];
    EXPECT_EQ(sounds[i]->source->Object().Name(), names[i]);
    EXPECT_EQ(sounds[i]->source->Object().Parent(), &audio->Object());
    EXPECT_EQ(sounds[i]->source->clip, sounds[i]->clip);
    EXPECT_EQ(sounds[i]->source->group, "Effects");
  }
  EXPECT_TRUE(audio->Sfx[0].sound.source->loop);
  EXPECT_TRUE(audio->Object().IsKeptAcrossScenes());
}

TEST_F(AudioTest, DifferentSoundsOverlapAndTheSameSoundRestarts) {
  audio->PlayCounterSound(cashierSound::Beep);
  audio->PlayCounterSound(cashierSound::Typing);
  EXPECT_TRUE(source(beep()).isPlaying());
  EXPECT_TRUE(source(audio->CounterSounds[1].sound).isPlaying());
  // 5 x 0.02 = 0.1 s: halfway through the 0.2 s beep, but past the 0.08 s tap.
  Frames(5, 0.02f);
  EXPECT_NEAR(source(beep()).time(), 0.1f, 1e-4f);
  EXPECT_FALSE(source(audio->CounterSounds[1].sound).isPlaying()) << "the tap is over";
  audio->PlayCounterSound(cashierSound::Beep);
  EXPECT_EQ(source(beep()).time(), 0.f);
  // Eleven frames make 0.22 s; ten would land right on the beep's end, where rounding could
  // decide.
  Frames(11, 0.02f);
  EXPECT_FALSE(source(beep()).isPlaying());
  audio->PlaySFX(sfx::Error);
  // One second, over three times the buzz's 0.3 s.
  Frames(50, 0.02f);
  EXPECT_TRUE(audio->Sfx[0].sound.source->isPlaying()) << "a loop plays until stopped";
  audio->StopSFX(sfx::Error);
  EXPECT_FALSE(audio->Sfx[0].sound.source->isPlaying());
}

TEST_F(AudioTest, AChangedVolumeOrPitchCountsFromTheNextPlay) {
  audio->PlayCounterSound(cashierSound::Beep);
  beep().volume = 0.2f;
  beep().pitch = 2.f;
  // 0.7 and 1 are the values a Sound has when Clip leaves them unset.
  EXPECT_EQ(source(beep()).volume, 0.7f);
  EXPECT_EQ(source(beep()).pitch, 1.f);
  audio->PlayCounterSound(cashierSound::Beep);
  EXPECT_EQ(source(beep()).volume, 0.2f);
  EXPECT_EQ(source(beep()).pitch, 2.f);
  // 0.12 s at double pitch covers 0.24 s of the 0.2 s clip.
  Frames(6, 0.02f);
  EXPECT_FALSE(source(beep()).isPlaying()) << "twice as fast, over in 0.1 s";
}

TEST_F(AudioTest, ASecondManagerRemovesItselfAndTheFirstKeepsPlaying) {
  audio->PlayBoxSound(boxSound::OpenBox);
  AudioManager* second = make();
  EXPECT_EQ(AudioManager::Instance, audio);
  // Checked before the next frame, as second is already marked for destruction and should not be
  // used after that.
  EXPECT_TRUE(second->Object().IsDestroying());
  EXPECT_EQ(second->CounterSounds[0].sound.source, nullptr);
  Frames(1);
  EXPECT_TRUE(source(audio->BoxSounds[0].sound).isPlaying());
}

TEST_F(AudioTest, ASoundTheTableLacksIsAWarningNotACrash) {
  LogCapture log;
  audio->PlayBoxSound(boxSound::PlaceProduct);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "box table has no sound 3"));
}

TEST_F(AudioTest, WithASoundOutputEverySoundIsAVoiceOfTheMixer) {
  // The manager and its sources were built before this output exists, yet later plays still reach
  // its mixer.
  engine.AddSystem(std::make_unique<AudioOutput>(false));  // no device: the mixer keeps real time
  Mixer& mixer = AudioOutput::Find(engine)->GetMixer();
  audio->PlayCounterSound(cashierSound::Beep);
  audio->PlayBoxSound(boxSound::OpenBox);
  EXPECT_EQ(mixer.PlayingCount(), 2);
  audio->PlayCounterSound(cashierSound::Beep);  // a restart, not a third voice
  EXPECT_EQ(mixer.PlayingCount(), 2);
  EXPECT_TRUE(source(beep()).isPlaying());
  // 0.22 s ends the 0.2 s beep but not the 0.4 s box sound, leaving one voice.
  Frames(11, 0.02f);
  EXPECT_FALSE(source(beep()).isPlaying());
  EXPECT_TRUE(source(audio->BoxSounds[0].sound).isPlaying());
  EXPECT_EQ(mixer.PlayingCount(), 1);
}
