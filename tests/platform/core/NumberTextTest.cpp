/*
 * Checks the conversions between floats and text, mostly at halves, where the functions differ on
 * purpose. FixedText rounds the exact binary value, OneDecimal rounds seven significant digits
 * first, and RoundToCents rounds the shortest decimal text. The same float can therefore round
 * differently in each, and one must not be swapped for another.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace NumberText;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

struct FloatText {
  float value;
  const char* text;
};

struct FloatDigitsText {
  float value;
  int digits;
  const char* text;
};

// The expected value is the float nearest to the cent, so it can be compared exactly.
struct Cents {
  float value;
  float rounded;
};
}  // namespace

TEST(NumberText, GeneralTextIsTheShortestFormWithExponentsAtTheEnds) {
  // Size alone does not choose the form: 1e7 is written with an exponent, yet the larger 16777216
  // stays plain. Negative zero loses its sign.
  const FloatText cases[] = {
      {12.5f, "12.5"},           {100.0f, "100"},
      {7.33f, "7.33"},           {0.1f, "0.1"},
      {0.3f, "0.3"},             {1.0f / 3.0f, "0.33333334"},
      {-12.5f, "-12.5"},         {-0.00012f, "-0.00012"},
      {0.0001f, "0.0001"},       {1e-5f, "1E-05"},
      {1234567.0f, "1234567"},   {1e7f, "1E+07"},
      {16777216.0f, "16777216"}, {123456789.0f, "1.2345679E+08"},
      {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::denorm_min(), "1E-45"},
      {0.0f, "0"},               {-0.0f, "0"},
      {kInf, "Infinity"},        {-kInf, "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const FloatText& c : cases) EXPECT_EQ(GeneralText(c.value), c.text) << "for " << c.value;
}

TEST(NumberText, TwoDigitsPadsToTwoButNeverCuts) {
  // The sign does not count towards the two digits, hence "-05". INT_MIN is included because its
  // positive counterpart does not fit in an int.
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {123, "123"}, {-5, "-05"}, {INT_MIN, "-2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.value), c.text) << "for " << c.value;
}

TEST(NumberText, FixedTextRoundsTheExactValueWithHalvesToEven) {
  // A negative value that rounds to zero loses its sign, as -0.001 shows.
  const FloatDigitsText cases[] = {
      {12.34f, 1, "12.3"},   {45.5f, 1, "45.5"},  {100.0f, 1, "100.0"},
      {12.345f, 2, "12.35"},  // 12.3450002... lies above the half
      {0.125f, 2, "0.12"},    // an exact half goes to the even digit
      {0.375f, 2, "0.38"},   {2.5f, 0, "2"},      {3.5f, 0, "4"},
      {9.95f, 1, "9.9"},      // 9.9499998...
      {-1.25f, 1, "-1.2"},   {-0.001f, 2, "0.00"}, {0.0f, 2, "0.00"},
      {1.0f, -1, "1"},        // digits below 0 mean none
  };
  for (const FloatDigitsText& c : cases)
    EXPECT_EQ(FixedText(c.value, c.digits), c.text) << "for " << c.value << " with " << c.digits << " digits";
}

TEST(NumberText, OneDecimalRoundsSevenDigitsWithHalvesAwayFromZero) {
  // 9.95f is stored as 9.9499998, but at seven digits it is 9.950000, a half, which goes up to
  // 10.0.
  const FloatText cases[] = {
      {0.25f, "0.3"},  {-0.25f, "-0.3"}, {0.05f, "0.1"},   {12.345f, "12.3"}, {20.0f, "20.0"},
      {9.95f, "10.0"},  // read as 9.950000, unlike FixedText
      {-10.0f, "-10.0"}, {0.0f, "0.0"},   {-0.04f, "0.0"},
  };
  for (const FloatText& c : cases) EXPECT_EQ(OneDecimal(c.value), c.text) << "for " << c.value;
}

TEST(NumberText, RoundToCentsRoundsTheShortestDecimalHalfToEven) {
  // 12.345f reads as "12.345", an exact half, and goes to the even 12.34, where FixedText gives
  // "12.35". Likewise 0.135 goes up to 0.14 and 0.145 down to 0.14.
  const Cents cases[] = {
      {12.345f, 12.34f},  {0.125f, 0.12f},    {0.135f, 0.14f},  {0.145f, 0.14f},  {0.295f, 0.3f},
      {2.675f, 2.68f},    {0.015f, 0.02f},    {-12.345f, -12.34f}, {-0.135f, -0.14f}, {-2.71828f, -2.72f},
      {3.14159f, 3.14f},  {9.995f, 10.0f},    {99.999f, 100.0f}, {12.5f, 12.5f},   {100.0f, 100.0f},
      {123456.78f, 123456.78f}, {0.005f, 0.0f}, {1e-7f, 0.0f},
      // the float just above 0.105f reads "0.10500001": above the half
      {std::nextafter(0.105f, 1.0f), 0.11f},
  };
  for (const Cents& c : cases) EXPECT_EQ(RoundToCents(c.value), c.rounded) << "for " << c.value;
  // NaN is not equal to itself, so EXPECT_EQ cannot be used.
  EXPECT_TRUE(std::isnan(RoundToCents(std::numeric_limits<float>::quiet_NaN())));
  EXPECT_EQ(RoundToCents(kInf), kInf);
}

TEST(NumberText, RoundToCentsLandsOnACentWithinHalfACent) {
  // Money in the game stays well inside ±100000; walk it in uneven steps.
  for (float value = -100000.0f; value < 100000.0f; value += 7.0013f + std::fabs(value) * 0.0001f) {
    const float rounded = RoundToCents(value);
    const std::string text = GeneralText(rounded);
    const size_t point = text.find('.');
    EXPECT_TRUE(point == std::string::npos || text.size() - point - 1 <= 2) << value << " became " << text;
    // half a cent, plus one float step for the binary neighbours of both the value and the cent
    const double step = std::nextafter(std::fabs(value), kInf) - std::fabs(value);
    EXPECT_LE(std::fabs(double(rounded) - double(value)), 0.005 + step) << "for " << value;
    // Rounding twice must change nothing, or amounts would drift each time they are rounded again.
    EXPECT_EQ(RoundToCents(rounded), rounded) << "for " << value;
  }
}
