#include "game/frame/Saturating.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace snack {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Saturating, SumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
  const struct {
    int32_t value;
    // The amount is wider than the value, so its largest and smallest values would overflow even a
    // plain 64-bit sum. The rows negate kMin after widening, since its negation does not fit in 32
    // bits.
    int64_t amount;
    int32_t sum;
  } cases[] = {
      {5, 7, 12},
      {kMax - 1, 1, kMax},
      {kMax - 1, 2, kMax},
      {kMax, kMax, kMax},
      {kMax, std::numeric_limits<int64_t>::max(), kMax},
      {kMin + 1, -1, kMin},
      {kMin, -2, kMin},
      {kMin, std::numeric_limits<int64_t>::min(), kMin},
      {0, -int64_t{kMin}, kMax},
      {kMax, kMin, -1},
      {100, -int64_t{kMin}, kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
  // Also requires the function to work at compile time.
  static_assert(SaturatingAdd(kMax, 1) == kMax);
}

TEST(Saturating, RoundsHalfToEvenAndHoldsFloatsToTheRange) {
  const struct {
    float amount;
    int32_t coins;
  } cases[] = {
      {0.5f, 0},
      {1.5f, 2},
      {2.5f, 2},
      {-0.5f, 0},
      {-1.5f, -2},
      {7.4f, 7},
      {3e9f, kMax},
      {-3e9f, kMin},
      {std::numeric_limits<float>::infinity(), kMax},
      {-std::numeric_limits<float>::infinity(), kMin},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(SaturatingRound(c.amount), c.coins) << c.amount;
}

}  // namespace
}  // namespace snack
