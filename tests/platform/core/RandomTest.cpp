/*
 * Checks that a seed repeats its sequence and that the integer ranges reach both ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

TEST(RandomTest, SameSeedSameDrawsAndRangesHitBothEnds) {
  Random::Seed(42);
  std::vector<uint32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Next());
  Random::Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Next(), first[size_t(i)]);

  std::set<int> inclusive, index;
  // The fixed seed above makes these draws the same in each run, so the test cannot fail by
  // chance.
  for (int i = 0; i < 2000; ++i) {
    inclusive.insert(Random::RangeInclusive(1, 4));
    index.insert(Random::Index(3));
    const float f = Random::Range(2.f, 3.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LT(f, 3.f);
  }
  EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(index, (std::set<int>{0, 1, 2}));
  // An empty range also gives 0, so callers must check for emptiness themselves.
  EXPECT_EQ(Random::Index(0), 0);
  EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
  EXPECT_EQ(Random::RangeInclusive(-3, -3), -3);
}
