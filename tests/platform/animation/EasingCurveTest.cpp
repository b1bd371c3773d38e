/*
 * Checks EasingCurve by sampling it at and between its keys and outside them. Between two keys the
 * curve must stay within their values and move one way. The ready-made linear and ease-in-out
 * curves are checked at chosen points, as are curves with no key or one.
 */
#include <gtest/gtest.h>

#include "platform/animation/EasingCurve.h"

TEST(EasingCurveTest, PassesThroughItsKeysAndNeverSwingsPastNeighbouringKeys) {
  struct Case {
    const char* name;
    std::vector<EasingCurve::Key> keys;
  };
  const Case cases[] = {
      {"rising, uneven", {{0, 0}, {0.1f, 0.6f}, {0.5f, 0.7f}, {1, 1}}},
      {"a punch: up past 1 and back", {{0, 0}, {0.6f, 1.2f}, {1, 1}}},
      {"flat stretch in the middle", {{0, 0}, {0.3f, 0.5f}, {0.7f, 0.5f}, {1, 1}}},
      {"given out of order", {{1, 1}, {0, 0}, {0.25f, 0.8f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EasingCurve curve(c.keys);
    for (const auto& k : c.keys) EXPECT_NEAR(curve(k.time), k.value, 1e-6f);
    // Neighbours come from the curve's own list because one case gives its keys out of order, and
    // the spans below need rising times.
    const auto& keys = curve.Keys();
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
      // In the flat stretch both bounds are 0.5, so the curve may not bulge there.
      const float lo = std::min(keys[k].value, keys[k + 1].value), hi = std::max(keys[k].value, keys[k + 1].value);
      float previous = keys[k].value;
      for (int i = 1; i <= 100; ++i) {
        const float t = keys[k].time + (keys[k + 1].time - keys[k].time) * float(i) / 100.f;
        const float v = curve(t);
        EXPECT_GE(v, lo - 1e-5f);
        EXPECT_LE(v, hi + 1e-5f);
        if (keys[k + 1].value >= keys[k].value) EXPECT_GE(v, previous - 1e-6f) << "rises between rising keys";
        else EXPECT_LE(v, previous + 1e-6f);
        previous = v;
      }
    }
  }
}

TEST(EasingCurveTest, ClampsOutsideItsKeysAndEaseInOutIsFlatAtBothEnds) {
  const EasingCurve linear = EasingCurve::Linear();
  EXPECT_FLOAT_EQ(linear(-0.5f), 0.f);
  EXPECT_FLOAT_EQ(linear(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(linear(2.f), 1.f);
  const EasingCurve ease = EasingCurve::EaseInOut();
  EXPECT_FLOAT_EQ(ease(0.5f), 0.5f);
  // A straight line would give 0.01 here and 0.2 for the middle difference below, so both checks
  // tell the ease from Linear.
  EXPECT_LT(ease(0.01f), 0.001f) << "starts flat";
  EXPECT_GT(ease(0.99f), 0.999f) << "ends flat";
  EXPECT_GT(ease(0.6f) - ease(0.4f), 0.2f) << "steeper than linear in the middle";
  // Without keys the value is 0; a single key gives its value even before its own time.
  EXPECT_FLOAT_EQ(EasingCurve(std::vector<EasingCurve::Key>{}).Evaluate(0.3f), 0.f);
  EXPECT_FLOAT_EQ(EasingCurve({{0.5f, 0.7f}}).Evaluate(0.1f), 0.7f);
}
