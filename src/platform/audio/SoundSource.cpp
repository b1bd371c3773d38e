/*
 * Plays one clip through the engine's mixer and keeps its own real-time clock beside it. Play
 * notes the start time and pitch, so without a mixer isPlaying can still tell when the clip would
 * have ended. time() uses that clock in either case.
 */
#include "platform/audio/SoundSource.h"

#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

Mixer* SoundSource::mixer() const {
  AudioOutput* output = AudioOutput::Find(GetEngine());
  return output ? &output->GetMixer() : nullptr;
}

void SoundSource::Play() {
  // Ends the previous voice first, since its id is about to be replaced.
  Stop();
  if (!clip) return;
  m_startedAt = Time::realTimeExact;
  // Fixed at the start, so changing pitch later does not shift the time already played.
  m_pitchAtStart = pitch > 0.f ? pitch : 1.f;
  m_started = true;
  if (Mixer* m = mixer()) m_voice = m->Play(clip, {.volume = volume, .pitch = m_pitchAtStart, .loop = loop, .group = group});
}

void SoundSource::Stop() {
  if (m_voice)
    if (Mixer* m = mixer()) m->Stop(m_voice);
  m_voice = 0;
  m_started = false;
}

// In seconds of the clip: 2 real seconds at pitch 1.5 are 3.
double SoundSource::played() const { return (Time::realTimeExact - m_startedAt) * double(m_pitchAtStart); }

bool SoundSource::isPlaying() const {
  if (!m_started || !clip) return false;
  if (m_voice)
    if (Mixer* m = mixer()) return m->IsPlaying(m_voice);
  return loop || played() < double(clip->Length());
}

float SoundSource::time() const {
  if (!isPlaying()) return 0.f;
  const double length = double(clip->Length());
  // A looping 3 second clip that has played 7 seconds is at 1.
  return loop && length > 0.0 ? float(std::fmod(played(), length)) : float(played());
}
