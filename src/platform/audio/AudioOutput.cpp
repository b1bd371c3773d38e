/*
 * Opens an SDL audio device and tops up its queue with mixed frames each late frame. If opening
 * fails, m_device stays 0 and LateFrame moves the voices on silently instead.
 */
#include "platform/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
constexpr float kLeadSeconds = 0.06f;  // queued ahead: small enough to feel instant
}

AudioOutput::AudioOutput(bool openDevice) {
  if (!openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = m_rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m_device == 0) {
    Log::Info(std::string("No sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  m_rate = have.freq;
  // A quarter of a second of stereo frames, which also caps what one frame can mix.
  m_bufferFrames = int(float(m_rate) * 0.25f);
  m_buffer = std::make_unique<float[]>(size_t(m_bufferFrames) * 2);
  SDL_PauseAudioDevice(m_device, 0);
}

AudioOutput::~AudioOutput() {
  if (m_device) {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioOutput::LateFrame() {
  if (!m_device) {
    // Unscaled time, so slowing or pausing the game does not stretch sounds.
    m_mixer.Advance(Time::unscaledDeltaTime, m_rate);
    return;
  }
  const int queuedFrames = int(SDL_GetQueuedAudioSize(m_device) / (2 * sizeof(float)));
  // At 44100 Hz the lead is about 2646 frames, so with 2000 still queued about 646 are mixed.
  // Nothing is mixed while the queue is long enough.
  const int wanted = std::min(m_bufferFrames, int(kLeadSeconds * float(m_rate)) - queuedFrames);
  if (wanted <= 0) return;
  m_mixer.Mix(m_buffer.get(), wanted, m_rate);
  SDL_QueueAudio(m_device, m_buffer.get(), Uint32(wanted * 2 * sizeof(float)));
}
