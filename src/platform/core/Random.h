#pragma once
#include <cstdint>

// The one source of randomness. Seeded by the game's --seed (tests and the autopilot seed it);
// every draw names its range so off-by-one mistakes stay visible at the call.
class Random {
 public:
  static void Seed(uint64_t seed);
  static int RangeInclusive(int lo, int hi);       // lo..hi, both included; lo when hi < lo
  static int Index(int count);                     // 0..count-1; 0 when count <= 0
  static float Range(float lo, float hi);          // [lo, hi)
  static float Value();                            // [0, 1)
  static bool Chance(float probability);           // true with the given probability [0..1]
  static uint32_t Next();                          // raw 32 bits

 private:
  static inline uint64_t s_state = 0x853c49e6748fea9bULL;
};
