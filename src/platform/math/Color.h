/*
 * Holds a colour as four floats that nothing clamps, built from constants, hex or blending.
 */
#pragma once

// A linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // from 0xRRGGBB and an alpha
  static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
    // Bits above the low 24 are masked off; 0xFF8000 gives 1, 128/255 (about 0.502), 0.
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f, alpha};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    // t is not clamped: 1.5 between channels 0 and 1 gives 1.5.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr bool operator==(const Color&) const = default;
};
