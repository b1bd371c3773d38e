#pragma once
#include <string>

#include "platform/core/Component.h"

// A recording the game plays by name, with its length.
struct AudioClip {
  std::string name;     ///< empty: no recording
  float length = 0.f;   ///< seconds at pitch 1. [Limit: >= 0]
};

// A sound source: one clip with its group, volume, pitch and loop flag. Without a sound device
// (headless) it is silent but keeps time: it counts as playing for the clip's length, in real
// time, from its last Play (a loop plays until stopped).
class SoundSource : public Component {
 public:
  AudioClip clip;
  std::string group;    ///< mixer group name
  float volume = 1.f;   ///< 0..1
  float pitch = 1.f;    ///< playback speed; > 0
  bool loop = false;

  void Play();  // from the start, also when it is playing already
  void Stop();
  bool isPlaying() const;
  float time() const;  // seconds into the clip since the last Play; 0 when not playing

 private:
  double m_startedAt = 0.0;  // real time of the last Play
  bool m_started = false;
};
