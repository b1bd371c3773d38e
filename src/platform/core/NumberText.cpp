#include "platform/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
// A float as decimal digits: |value| = 0.digits × 10^scale, no leading or trailing zeros;
// zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// The digits of a finite value: the shortest that read back to it (precision < 0), or
// correctly rounded to precision + 1 significant digits.
Decimal DigitsOf(float value, int precision = -1) {
  Decimal decimal;
  decimal.negative = std::signbit(value);
  if (value == 0.0f) return decimal;
  char buffer[64];
  const float magnitude = std::fabs(value);
  char* end = precision < 0
                  ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr
                  : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision).ptr;
  // "d.ddde±xx"
  const char* p = buffer;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') decimal.digits += *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  decimal.scale = exponent + 1;
  while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

enum class Half { ToEven, AwayFromZero };

// Rounds to decimals places after the point.
void RoundTo(Decimal& decimal, int decimals, Half half) {
  const int keep = decimal.scale + decimals;  // digits that stay
  const int count = int(decimal.digits.size());
  if (keep >= count) return;
  if (keep < 0) {
    decimal.digits.clear();  // even the first digit lies below half a unit
    return;
  }
  const char next = decimal.digits[size_t(keep)];
  bool up = next > '5';
  if (next == '5') {
    const bool exactHalf = keep + 1 == count;  // no trailing zeros are kept, so anything after is above
    const bool lastOdd = keep > 0 && (decimal.digits[size_t(keep - 1)] - '0') % 2 == 1;
    up = !exactHalf || half == Half::AwayFromZero || lastOdd;
  }
  decimal.digits.resize(size_t(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && decimal.digits[size_t(i)] == '9'; --i) decimal.digits[size_t(i)] = '0';
    if (i < 0) {
      decimal.digits.insert(decimal.digits.begin(), '1');
      ++decimal.scale;
    } else {
      ++decimal.digits[size_t(i)];
    }
  }
  while (!decimal.digits.empty() && decimal.digits.back() == '0') decimal.digits.pop_back();
}

std::string Sign(const Decimal& decimal) { return decimal.negative && !decimal.digits.empty() ? "-" : ""; }

// Plain positional text with exactly decimals places.
std::string FixedDigits(const Decimal& decimal, int decimals) {
  const int count = int(decimal.digits.size());
  auto digitAt = [&](int index) { return index >= 0 && index < count ? decimal.digits[size_t(index)] : '0'; };
  std::string text = Sign(decimal);
  if (decimal.scale <= 0) text += '0';
  for (int i = 0; i < decimal.scale; ++i) text += digitAt(i);
  if (decimals > 0) text += '.';
  for (int i = decimal.scale; i < decimal.scale + decimals; ++i) text += digitAt(i);
  return text;
}

std::string NonFinite(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}
}  // namespace

namespace NumberText {

std::string GeneralText(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  const Decimal decimal = DigitsOf(value);
  if (decimal.digits.empty()) return "0";
  const int count = int(decimal.digits.size());
  // Exponent form once the point would sit more than max(digits, 7) places right of the
  // first digit, or more than three zeros left of it (0.0001 stays, 0.00001 is 1E-05).
  if (decimal.scale > std::max(count, 7) || decimal.scale < -3) {
    std::string text = Sign(decimal) + decimal.digits.substr(0, 1);
    if (count > 1) text.append(".").append(decimal.digits, 1);
    const int exponent = decimal.scale - 1;
    text += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) text += '0';
    return text + std::to_string(std::abs(exponent));
  }
  return FixedDigits(decimal, std::max(0, count - decimal.scale));
}

std::string TwoDigits(int value) {
  const int64_t magnitude = std::abs(int64_t(value));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string FixedText(float value, int digits) {
  if (!std::isfinite(value)) return NonFinite(value);
  digits = std::clamp(digits, 0, 60);
  char buffer[128];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits).ptr;
  std::string text(buffer, end);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

std::string OneDecimal(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  Decimal decimal = DigitsOf(value, 6);
  RoundTo(decimal, 1, Half::AwayFromZero);
  return FixedDigits(decimal, 1);
}

float RoundToCents(float value) {
  if (!std::isfinite(value)) return value;
  Decimal decimal = DigitsOf(value);
  RoundTo(decimal, 2, Half::ToEven);
  if (decimal.digits.empty()) return decimal.negative ? -0.0f : 0.0f;
  // digits × 10^(scale − count), read back as the nearest float
  std::string text = decimal.digits + "e" + std::to_string(decimal.scale - int(decimal.digits.size()));
  float rounded = 0.0f;
  std::from_chars(text.data(), text.data() + text.size(), rounded);
  return decimal.negative ? -rounded : rounded;
}

}  // namespace NumberText
