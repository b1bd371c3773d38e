#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

// Plays clips on voices and mixes them into stereo frames. Owned and driven by the main thread:
// the output asks for as many frames as the device needs each frame; headless, Advance moves
// the voices on without producing sound, so a clip still "plays" for its length.
class Mixer {
 public:
  using VoiceId = uint32_t;  // 0 is never a voice

  struct VoiceSettings {
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback rate; > 0
    bool loop = false;
    std::string group = "Master";
  };

  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void StopAll();
  int PlayingCount() const { return int(m_voices.size()); }

  void SetGroupVolume(const std::string& group, float volume);  // 0..1, 1 by default
  float GroupVolume(const std::string& group) const;
  void SetMasterVolume(float volume) { m_master = volume; }

  // Mixes `frames` stereo frames at outputRate into out (interleaved L R), advancing voices.
  void Mix(float* out, int frames, int outputRate);
  // Advances voices by real seconds without producing output.
  void Advance(float seconds, int outputRate = 44100);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double position = 0.0;  // in clip samples
  };
  void render(float* out, int frames, int outputRate);

  std::vector<Voice> m_voices;
  std::map<std::string, float> m_groups;
  float m_master = 1.f;
  VoiceId m_next = 1;
};
