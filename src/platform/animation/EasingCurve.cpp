/*
 * Evaluates a piecewise cubic Hermite curve. The constructor sorts the keys and works out one
 * slope per key, and Evaluate finds the piece around a time and blends its two values and slopes.
 * Keys and slopes share their indices, so they must change together.
 */
#include "platform/animation/EasingCurve.h"

#include <algorithm>
#include <cmath>

EasingCurve::EasingCurve() : EasingCurve({{0.f, 0.f}, {1.f, 1.f}}) {}

EasingCurve EasingCurve::Linear() { return EasingCurve(); }
EasingCurve EasingCurve::EaseInOut() { return EasingCurve({{0.f, 0.f}, {1.f, 1.f}}, true); }

EasingCurve::EasingCurve(std::vector<Key> keys, bool flatEnds) : m_keys(std::move(keys)) {
  // The stable sort keeps equal times in the given order, so unique keeps the first one given.
  // Times then rise strictly, and the divisions by h below never meet a zero gap.
  std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  m_keys.erase(std::unique(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time == b.time; }),
               m_keys.end());
  const size_t n = m_keys.size();
  m_slopes.assign(n, 0.f);
  if (n < 2) return;

  // secants, then slopes that keep each piece within its keys (Fritsch-Carlson, weighted
  // harmonic means inside, one-sided three-point estimates at the ends)
  std::vector<float> h(n - 1), d(n - 1);
  for (size_t k = 0; k + 1 < n; ++k) {
    h[k] = m_keys[k + 1].time - m_keys[k].time;
    d[k] = (m_keys[k + 1].value - m_keys[k].value) / h[k];
  }
  for (size_t k = 1; k + 1 < n; ++k) {
    // At a peak, a dip or beside a flat piece the slope stays 0, otherwise the curve would swing
    // past the key.
    if (d[k - 1] * d[k] <= 0.f) continue;
    // With gaps of 1 and secants 1 and 3, both weights are 3 and the slope is 6 / (3 + 1) = 1.5,
    // nearer the gentler side than the plain mean of 2.
    const float w1 = 2.f * h[k] + h[k - 1], w2 = h[k] + 2.f * h[k - 1];
    m_slopes[k] = (w1 + w2) / (w1 / d[k - 1] + w2 / d[k]);
  }
  // The first gap and secant belong to the end piece. An estimate against its direction becomes 0,
  // and one too steep is capped: gaps of 1 with secants 1 and -5 give 4, cut to 3.
  auto end = [](float h0, float h1, float d0, float d1) {
    float m = ((2.f * h0 + h1) * d0 - h0 * d1) / (h0 + h1);
    if (m * d0 <= 0.f) return 0.f;
    if (d0 * d1 <= 0.f && std::fabs(m) > 3.f * std::fabs(d0)) return 3.f * d0;
    return m;
  };
  if (flatEnds) return;
  // Two keys have a single secant, too few for the three-point estimate, so the curve is a
  // straight line.
  if (n == 2) {
    m_slopes[0] = m_slopes[1] = d[0];
    return;
  }
  m_slopes[0] = end(h[0], h[1], d[0], d[1]);
  m_slopes[n - 1] = end(h[n - 2], h[n - 3], d[n - 2], d[n - 3]);
}

float EasingCurve::Evaluate(float t) const {
  if (m_keys.empty()) return 0.f;
  if (!(t > m_keys.front().time)) return m_keys.front().value;  // also NaN
  if (t >= m_keys.back().time) return m_keys.back().value;
  // Finds the first key later than t. The checks above rule out both ends, so k and k + 1 are
  // valid.
  const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  const size_t k = size_t(next - m_keys.begin()) - 1;
  const Key& a = m_keys[k];
  const Key& b = m_keys[k + 1];
  const float h = b.time - a.time;
  const float s = (t - a.time) / h, s2 = s * s, s3 = s2 * s;
  // The slopes are scaled by h because s runs from 0 to 1 across the piece. EaseInOut at 0.25
  // gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  return (2.f * s3 - 3.f * s2 + 1.f) * a.value + (s3 - 2.f * s2 + s) * h * m_slopes[k] +
         (-2.f * s3 + 3.f * s2) * b.value + (s3 - s2) * h * m_slopes[k + 1];
}
