/*
 * Builds sounds from functions of time in seconds, which a caller combines into one function for
 * Render to sample at kRate. Noise and LowPass carry state from one call to the next, so what they
 * return depends on the order of calls; Render asks for samples in rising time.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace Synth {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

AudioClip Render(std::string name, float seconds, const std::function<float(float)>& f) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kRate;
  // At least one sample, even for a length of zero or less; 0.5 s gives 22050.
  const int n = std::max(1, int(seconds * kRate));
  clip.samples.resize(size_t(n));
  for (int i = 0; i < n; ++i) clip.samples[size_t(i)] = f(float(i) / kRate);
  return clip;
}

float Sine(float f, float t) { return std::sin(kTwoPi * f * t); }

float Square(float f, float t, float softness) {
  const float s = Sine(f, t);
  // The divisor is the curve's value at a sine peak, so peaks stay at 1 whatever the softness.
  return std::tanh(s / std::max(0.01f, softness)) / std::tanh(1.f / std::max(0.01f, softness));
}

float Triangle(float f, float t) {
  const float p = std::fmod(f * t, 1.f);
  return 4.f * std::fabs(p - 0.5f) - 1.f;
}

float Glide(float f0, float f1, float seconds, float t) {
  const float k = seconds > 0 ? (f1 - f0) / seconds : 0.f;
  const float tt = std::min(t, seconds);
  // Phase is the integral of the frequency: 100 to 200 Hz over 1 s ends at 150 cycles, then runs
  // on at f1.
  const float phase = f0 * tt + 0.5f * k * tt * tt + (t > seconds ? f1 * (t - seconds) : 0.f);
  return std::sin(kTwoPi * phase);
}

float Envelope(float t, float attack, float decay) {
  if (t < 0) return 0.f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / std::max(1e-4f, decay));
}

float Window(float t, float start, float end, float fade) {
  if (t < start || t >= end) return 0.f;
  return std::min({1.f, (t - start) / fade, (end - t) / fade});
}

float Noise::Next() {
  m_state ^= m_state << 13;
  m_state ^= m_state >> 17;
  m_state ^= m_state << 5;
  return float(m_state) / 2147483648.f - 1.f;
}

LowPass::LowPass(float cutoff) : m_a(1.f - std::exp(-kTwoPi * cutoff / kRate)) {}
float LowPass::operator()(float x) { return m_y += m_a * (x - m_y); }

void Normalize(AudioClip& clip, float peak) {
  float m = 0.f;
  for (float s : clip.samples) m = std::max(m, std::fabs(s));
  if (m <= 0.f) return;
  for (float& s : clip.samples) s *= peak / m;
}
}  // namespace Synth
