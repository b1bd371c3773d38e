#include "content/GameSounds.h"

#include <cmath>

#include "platform/audio/Synth.h"

using namespace Synth;

namespace {
void Add(AudioClip clip, float peak) {
  Normalize(clip, peak);
  AudioClips::Register(std::move(clip));
}

// A struck bell: a few inharmonic partials decaying at different rates.
float Bell(float f, float t, float decay) {
  return Envelope(t, 0.002f, decay) * (Sine(f, t) + 0.45f * Sine(f * 2.76f, t) * Envelope(t, 0.001f, decay * 0.5f) +
                                       0.25f * Sine(f * 5.4f, t) * Envelope(t, 0.001f, decay * 0.25f));
}

// Filtered noise burst shaped by an envelope: paper, cardboard, wings.
AudioClip NoiseBurst(std::string name, float seconds, float cutoff, uint32_t seed, const std::function<float(float)>& shape) {
  Noise noise(seed);
  LowPass lp(cutoff);
  return Render(std::move(name), seconds, [&](float t) { return lp(noise.Next()) * shape(t); });
}
}  // namespace

void RegisterGameSounds() {
  // scanner: a clean high beep
  Add(Render("Beep", 0.14f, [](float t) { return Sine(1850.f, t) * Window(t, 0.f, 0.13f, 0.006f); }), 0.6f);

  // keypad: a short plastic click with a little body
  {
    Noise n(7);
    Add(Render("Typing", 0.05f, [&](float t) {
          return (0.6f * n.Next() + Sine(2300.f, t)) * Envelope(t, 0.0005f, 0.008f);
        }), 0.5f);
  }

  // refused amount: two falling buzzy notes
  Add(Render("PaymentRejected", 0.42f, [](float t) {
        return Square(220.f, t) * Window(t, 0.f, 0.18f) * 0.8f + Square(165.f, t) * Window(t, 0.2f, 0.42f) * 0.8f;
      }), 0.45f);

  // coins: a bright rising two-note chime
  Add(Render("PaymentSucess", 0.7f, [](float t) { return Bell(1318.5f, t, 0.18f) + Bell(1975.5f, t - 0.09f, 0.3f); }), 0.55f);

  // customer ready: a soft ding-dong
  Add(Render("CusArrived", 0.9f, [](float t) { return Bell(784.f, t, 0.3f) + 0.9f * Bell(622.3f, t - 0.22f, 0.35f); }), 0.5f);

  // cardboard flaps
  Add(NoiseBurst("OpenBox", 0.32f, 1400.f, 11, [](float t) {
        return Envelope(t, 0.01f, 0.05f) + 0.7f * Envelope(t - 0.12f, 0.01f, 0.06f);
      }), 0.6f);

  // a box flying off: a whoosh that rises then fades
  Add(NoiseBurst("ThrowBox", 0.45f, 2500.f, 23, [](float t) { return std::sin(3.14159f * std::min(1.f, t / 0.45f)) * std::sin(3.14159f * std::min(1.f, t / 0.45f)); }), 0.5f);

  // taking a product: a quick upward pop
  Add(Render("TakeProduct", 0.12f, [](float t) { return Glide(300.f, 900.f, 0.08f, t) * Envelope(t, 0.003f, 0.035f); }), 0.55f);

  // placing a product: a soft woody knock
  Add(Render("PlaceProduct", 0.16f, [](float t) {
        return (Glide(420.f, 180.f, 0.06f, t) + 0.3f * Sine(95.f, t)) * Envelope(t, 0.002f, 0.04f);
      }), 0.6f);

  // not allowed: a low double buzz
  Add(Render("Error", 0.36f, [](float t) {
        return Square(110.f, t, 0.2f) * (Window(t, 0.f, 0.14f) + Window(t, 0.19f, 0.34f));
      }), 0.4f);

  // UI button: a tiny tick
  Add(Render("ButtonClick", 0.04f, [](float t) { return Sine(1200.f, t) * Envelope(t, 0.0005f, 0.006f); }), 0.4f);

  // the pet's wings: three soft feathery flaps
  Add(NoiseBurst("WingFlap", 0.42f, 900.f, 31, [](float t) {
        float e = 0.f;
        for (int k = 0; k < 3; ++k) e += Envelope(t - 0.13f * float(k), 0.02f, 0.035f);
        return e;
      }), 0.5f);

  // prize wheel peg: a dry wooden tick
  Add(Render("WheelTick", 0.05f, [](float t) { return Triangle(1600.f, t) * Envelope(t, 0.0003f, 0.007f); }), 0.45f);
}
