#pragma once

// Size of what the player sees, in pixels: the window's drawable area, or the configured size
// when running headless (screen points, camera rays and the touch layout use it either way).
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static float Aspect() { return height > 0 ? float(width) / float(height) : 1.f; }
};
