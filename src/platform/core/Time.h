#pragma once
#include <cstdint>

// Game clock. Written only by the engine's frame loop; read everywhere.
struct Time {
  static inline float deltaTime = 0.f;          // scaled seconds of this frame (0.02 inside physics steps)
  static inline float unscaledDeltaTime = 0.f;  // real seconds of this frame
  static inline float time = 0.f;               // scaled seconds since the engine started
  static inline float realTime = 0.f;           // real seconds since the engine started
  static inline float timeScale = 1.f;          // global; 0 pauses game time. [Limit: >= 0]
  static inline int frameCount = 0;             // frames completed
  static constexpr float fixedDeltaTime = 0.02f;  // physics step, 50 Hz

  // full-precision clocks the sequence scheduler compares against
  static inline double timeExact = 0.0;
  static inline double realTimeExact = 0.0;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = realTime = 0.f;
    timeScale = 1.f;
    frameCount = 0;
    timeExact = realTimeExact = 0.0;
  }
};
