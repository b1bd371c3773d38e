/*
 * Steps each voice through its clip's samples and adds the result into a stereo buffer. Play adds
 * a voice and returns its id, and render, shared by Mix and Advance, moves the voices and drops
 * those that have ended. Ids outlive their voices: stopping a finished one does nothing.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  // An empty clip is refused too, as its length of 0 would break the wrapping in render.
  if (!clip || clip->samples.empty()) return 0;
  Voice v{m_next++, std::move(clip), settings, 0.0};
  // The floor keeps the position moving forward, so a voice that does not loop does reach its end.
  v.settings.pitch = std::max(0.01f, v.settings.pitch);
  m_voices.push_back(std::move(v));
  // When the counter wraps round it skips 0, which stands for no voice.
  if (m_next == 0) m_next = 1;
  return m_voices.back().id;
}

void Mixer::Stop(VoiceId voice) {
  std::erase_if(m_voices, [&](const Voice& v) { return v.id == voice; });
}

bool Mixer::IsPlaying(VoiceId voice) const {
  return voice != 0 && std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voice; });
}

void Mixer::StopAll() { m_voices.clear(); }

void Mixer::SetGroupVolume(const std::string& group, float volume) { m_groups[group] = std::clamp(volume, 0.f, 1.f); }

float Mixer::GroupVolume(const std::string& group) const {
  auto it = m_groups.find(group);
  return it == m_groups.end() ? 1.f : it->second;
}

void Mixer::Mix(float* out, int frames, int outputRate) {
  std::fill(out, out + 2 * frames, 0.f);
  render(out, frames, outputRate);
  // tanh bends sums smoothly into -1..1 where a plain cut would distort harshly.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i] * m_master);  // soft limit when many overlap
}

void Mixer::Advance(float seconds, int outputRate) { render(nullptr, int(seconds * float(outputRate)), outputRate); }

void Mixer::render(float* out, int frames, int outputRate) {
  if (frames <= 0) return;
  for (Voice& v : m_voices) {
    const AudioClip& clip = *v.clip;
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output steps by 0.5.
    const double step = double(v.settings.pitch) * clip.sampleRate / outputRate;
    const double length = double(clip.samples.size());
    const float gain = std::clamp(v.settings.volume, 0.f, 1.f) * GroupVolume(v.settings.group);
    if (!out) {  // silent: only move on
      v.position += step * frames;
      if (v.settings.loop) v.position = std::fmod(v.position, length);
      continue;
    }
    for (int f = 0; f < frames; ++f) {
      // Checked before reading, so the index below stays within the samples.
      if (v.position >= length) {
        if (!v.settings.loop) break;
        v.position = std::fmod(v.position, length);
      }
      const size_t i = size_t(v.position);
      const float frac = float(v.position - double(i));
      const float a = clip.samples[i];
      // Blends towards the next sample: at position 2.25, samples of 0.4 and 0.8 give 0.5. Past
      // the last sample a loop blends into its first, and other voices into silence.
      const float b = i + 1 < clip.samples.size() ? clip.samples[i + 1] : (v.settings.loop ? clip.samples[0] : 0.f);
      const float s = (a + (b - a) * frac) * gain;
      out[2 * f] += s;
      out[2 * f + 1] += s;
      v.position += step;
    }
  }
  std::erase_if(m_voices, [](const Voice& v) { return !v.settings.loop && v.position >= double(v.clip->samples.size()); });
}
