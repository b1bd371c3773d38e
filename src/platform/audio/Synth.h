#pragma once
// Small building blocks for making the game's sounds in code: oscillators, noise, envelopes
// and a one-pole filter, rendered into an AudioClip's samples.
#include <cstdint>
#include <functional>

#include "platform/audio/AudioClip.h"

namespace Synth {
constexpr int kRate = 44100;

// A clip of the given length whose sample i is f(t seconds).
AudioClip Render(std::string name, float seconds, const std::function<float(float t)>& f);

float Sine(float frequency, float t);
float Square(float frequency, float t, float softness = 0.3f);  // softened edges
float Triangle(float frequency, float t);
// Sine whose frequency glides from f0 to f1 over `seconds` (phase-continuous).
float Glide(float f0, float f1, float seconds, float t);

// Attack-decay envelope: rises linearly over attack, then decays exponentially.
float Envelope(float t, float attack, float decay);
// 1 inside [start, end) with short linear fades at both ends
float Window(float t, float start, float end, float fade = 0.004f);

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : m_state(seed ? seed : 1) {}
  float Next();

 private:
  uint32_t m_state;
};

// One-pole low-pass filter.
class LowPass {
 public:
  explicit LowPass(float cutoffHz);
  float operator()(float x);

 private:
  float m_a, m_y = 0.f;
};

void Normalize(AudioClip& clip, float peak = 0.9f);
}  // namespace Synth
