#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Component.h"

// A sound source: one clip with its mixer group, volume, pitch and loop flag, played through
// the engine's sound output. Where no output runs (a bare engine in a test) it is silent but
// keeps the same time: it counts as playing for the clip's length in real time from its last
// Play (a loop until stopped), as the mixer would.
class SoundSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;  ///< none: nothing to play
  std::string group = "Master";           ///< mixer group
  float volume = 1.f;                     ///< 0..1
  float pitch = 1.f;                      ///< playback speed; > 0
  bool loop = false;

  void Play();  // from the start, also when it is playing already
  void Stop();
  bool isPlaying() const;
  float time() const;  // seconds into the clip since the last Play; 0 when not playing

 protected:
  void OnDisabled() override { Stop(); }

 private:
  Mixer* mixer() const;
  double played() const;  // clip seconds since the last Play

  Mixer::VoiceId m_voice = 0;
  double m_startedAt = 0.0;  // real time of the last Play
  float m_pitchAtStart = 1.f;
  bool m_started = false;
};
