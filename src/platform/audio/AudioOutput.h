#pragma once
#include <memory>

#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"

// The engine's sound output: keeps the device's queue a little ahead of real time with what
// the mixer plays. Without a device (headless, or none found) the mixer still advances in real
// time, so sounds last exactly as long as they would audibly.
class AudioOutput : public EngineSystem {
 public:
  SystemSlot Slot() const override { return SystemSlot::Audio; }
  // openDevice false: silent from the start (headless and tests)
  explicit AudioOutput(bool openDevice);
  ~AudioOutput() override;

  Mixer& GetMixer() { return m_mixer; }
  bool HasDevice() const { return m_device != 0; }
  static AudioOutput* Find(Engine& engine) { return engine.GetSystem<AudioOutput>(); }

  void LateFrame() override;

 private:
  Mixer m_mixer;
  unsigned m_device = 0;
  int m_rate = 44100;
  std::unique_ptr<float[]> m_buffer;
  int m_bufferFrames = 0;
};
