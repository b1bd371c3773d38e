#pragma once
#include <vector>

// A smooth curve through a few key points, for easing: time 0..1 in, value out (usually 0..1,
// but a key may overshoot on purpose). Between keys it is a monotone cubic: it never swings past
// the keys on either side, so a curve whose keys rise only ever rises.
class EasingCurve {
 public:
  struct Key {
    float time = 0.f;
    float value = 0.f;
  };

  EasingCurve();  // straight from (0, 0) to (1, 1)
  // Keys in any order (one per time; later duplicates are dropped). flatEnds: the curve leaves
  // the first key and reaches the last one with zero slope.
  explicit EasingCurve(std::vector<Key> keys, bool flatEnds = false);

  static EasingCurve Linear();
  static EasingCurve EaseInOut();  // flat at both ends, steepest in the middle

  // Times before the first key or after the last give that key's value; no keys gives 0.
  float Evaluate(float time) const;
  float operator()(float time) const { return Evaluate(time); }
  const std::vector<Key>& Keys() const { return m_keys; }

 private:
  std::vector<Key> m_keys;
  std::vector<float> m_slopes;  // at each key
};
