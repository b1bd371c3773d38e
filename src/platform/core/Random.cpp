/*
 * Scales the raw 32 bits from Next into integers, floats and yes/no draws. They share one state,
 * so an added draw shifts the later results for a given seed.
 */
#include "platform/core/Random.h"

// PCG32 (XSH-RR): small, fast, and the same sequence on every platform for a given seed.
void Random::Seed(uint64_t seed) {
  s_state = 0;
  Next();
  s_state += seed + 0x853c49e6748fea9bULL;
  Next();
}

uint32_t Random::Next() {
  const uint64_t old = s_state;
  s_state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const auto rot = uint32_t(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Index(int count) {
  if (count <= 0) return 0;
  // The high half of the product stays below count: a raw 0x80000000 with count 6 gives 3.
  return int((uint64_t(Next()) * uint64_t(count)) >> 32);
}

int Random::RangeInclusive(int lo, int hi) {
  if (hi < lo) return lo;
  return int(int64_t(lo) + int64_t((uint64_t(Next()) * (uint64_t(int64_t(hi) - lo) + 1)) >> 32));
}

float Random::Value() { return float(Next() >> 8) * (1.f / 16777216.f); }
float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
bool Random::Chance(float p) { return Value() < p; }
