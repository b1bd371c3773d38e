#include "platform/audio/SoundSource.h"

#include <cmath>

#include "platform/core/Time.h"

void SoundSource::Play() {
  m_startedAt = Time::realTimeExact;
  m_started = true;
}

void SoundSource::Stop() { m_started = false; }

bool SoundSource::isPlaying() const {
  if (!m_started || clip.name.empty()) return false;
  if (loop) return true;
  const double played = (Time::realTimeExact - m_startedAt) * double(pitch > 0.f ? pitch : 1.f);
  return played < double(clip.length);
}

float SoundSource::time() const {
  if (!isPlaying()) return 0.f;
  const double played = (Time::realTimeExact - m_startedAt) * double(pitch > 0.f ? pitch : 1.f);
  return loop && clip.length > 0.f ? float(std::fmod(played, double(clip.length))) : float(played);
}
