#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace snack {
namespace {

// Takes the generator by reference, so the caller's object moves on by n steps and a later call
// continues from there.
std::vector<uint64_t> Draw(Random& random, int n) {
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(random.Next());
  return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random a(12345);
  Random b(12345);
  EXPECT_EQ(Draw(a, 1000), Draw(b, 1000));

  Random c(12345);
  // Moves c away from its starting state, so the comparison below passes only if Seed discards the
  // progress made.
  Draw(c, 17);
  c.Seed(12345);
  Random d(12345);
  EXPECT_EQ(Draw(c, 100), Draw(d, 100)) << "Seed restarts the sequence";

  Random e(12346);
  Random f(12345);
  EXPECT_NE(Draw(e, 10), Draw(f, 10));
}

// Saved seeds must replay the same shift after an update or on another
// machine; these are xoshiro256** outputs seeded through splitmix64.
TEST(RandomTest, SequenceMatchesTheReferenceGenerator) {
  struct Case {
    uint64_t seed;
    std::vector<uint64_t> first;
  };
  const Case cases[] = {
      {0, {0x99ec5f36cb75f2b4, 0xbf6e1f784956452a, 0x1a5f849d4933e6e0, 0x6aa594f1262d2d2c}},
      {0x5eed, {0xef33f17055244b74, 0xe1f591112fb5051b, 0xd8ab05640214863a, 0xf985e1f2fb897b03}},
      {42, {0x15780b2e0c2ec716, 0x6104d9866d113a7e, 0xae17533239e499a1, 0xecb8ad4703b360a1}},
  };
  for (const auto& c : cases) {
    Random random(c.seed);
    EXPECT_EQ(Draw(random, 4), c.first) << "seed " << c.seed;
  }
  // A default-constructed generator must act as if seeded with 0x5eed; changing that default
  // changes every sequence started without a seed.
  Random byDefault;
  Random explicitSeed(0x5eed);
  EXPECT_EQ(Draw(byDefault, 4), Draw(explicitSeed, 4));
}

TEST(RandomTest, IntRangeStaysInsideAndExcludesTheUpperBound) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int lo;
    int hi;
  };
  const Case cases[] = {{0, 1},           {0, 2},       {-5, 5},   {-10, -7}, {kMax - 1, kMax},
                        {kMin, kMin + 3}, {kMin, kMax}, {kMin, 0}, {0, kMax}};
  Random random(7);
  for (const auto& c : cases) {
    for (int i = 0; i < 20000; ++i) {
      int v = random.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
    }
  }
}

TEST(RandomTest, IntRangeReachesEveryValueOfASmallRange) {
  Random random(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-3, 4));
  // Set equality checks both directions: a missing value fails, and so does a stray 4. With seven
  // values, 2000 draws give about 286 hits each.
  EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesTheMinimum) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(-1, -9), -1);
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  Random random(99);
  std::vector<int> counts(kBuckets, 0);
  // Indexing relies on the half-open range: a result of 10 would write past the end of counts.
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, kBuckets)];
  double expected = static_cast<double>(kDraws) / kBuckets;
  double chiSquare = 0;
  // Each bucket expects 10000 hits, so one that is off by 300 adds 300 * 300 / 10000 = 9 to the
  // sum.
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  // 9 degrees of freedom: 30 is far in the tail (p < 0.001) for a fair source.
  EXPECT_LT(chiSquare, 30.0);
}

// A span of three quarters of 2^32 is where taking a 32-bit draw modulo the
// span would make the lowest third of the range twice as likely.
TEST(RandomTest, LargeIntRangeHasNoModuloBias) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int64_t kSpan = int64_t{3} << 30;
  // The sum is done in 64 bits and gives 2^30, which fits an int again; thirdEnd comes to -2^30.
  const int hi = static_cast<int>(kMin + kSpan);
  const int64_t thirdEnd = kMin + kSpan / 3;
  Random random(5);
  constexpr int kDraws = 60000;
  int low = 0;
  for (int i = 0; i < kDraws; ++i)
    if (random.Range(kMin, hi) < thirdEnd) ++low;
  // A plain modulo would put about 1/2 of the draws in the lowest third, far outside the 0.02
  // tolerance around 1/3.
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatRangeNeverLeavesItsBounds) {
  constexpr float kBig = std::numeric_limits<float>::max();
  struct Case {
    float lo;
    float hi;
  };
  const Case cases[] = {{0.0f, 1.0f},   {-1.0f, 1.0f},    {0.1f, 0.3f},
                        {-kBig, kBig},  {1e-30f, 2e-30f}, {100.0f, std::nextafter(100.0f, 200.0f)},
                        {-7.5f, -2.25f}};
  Random random(11);
  for (const auto& c : cases) {
    for (int i = 0; i < 20000; ++i) {
      float v = random.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LE(v, c.hi) << c.lo << ".." << c.hi;
    }
  }
}

TEST(RandomTest, FloatRangeOfTwoNeighboursGivesBoth) {
  // With only two floats in range, both ends have to come up: the upper
  // bound is part of the range.
  const float lo = 100.0f;
  const float hi = std::nextafter(lo, 200.0f);
  Random random(13);
  std::set<float> seen;
  for (int i = 0; i < 200; ++i) seen.insert(random.Range(lo, hi));
  EXPECT_EQ(seen, (std::set<float>{lo, hi}));
}

TEST(RandomTest, EmptyOrReversedFloatRangeGivesTheMinimum) {
  Random random(1);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Range(2.5f, 1.0f), 2.5f);
  // Comparisons with NaN are false, so a guard written as hi <= lo would let this case through,
  // while !(hi > lo) catches it.
  EXPECT_EQ(random.Range(1.0f, std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(RandomTest, FloatRangeIsRoughlyUniform) {
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  Random random(21);
  std::vector<int> counts(kBuckets, 0);
  double sum = 0;
  for (int i = 0; i < kDraws; ++i) {
    float v = random.Range(-2.0f, 8.0f);
    sum += v;
    // The upper bound can be drawn: 8.0 gives index 10, which min folds into the last bucket, 9.
    ++counts[std::min(kBuckets - 1, static_cast<int>(std::floor(v + 2.0f)))];
  }
  double expected = static_cast<double>(kDraws) / kBuckets;
  double chiSquare = 0;
  for (int count : counts) chiSquare += (count - expected) * (count - expected) / expected;
  EXPECT_LT(chiSquare, 30.0);
  // The midpoint of -2 and 8 is 3; this catches a shifted mean.
  EXPECT_NEAR(sum / kDraws, 3.0, 0.05);
}

}  // namespace
}  // namespace snack
