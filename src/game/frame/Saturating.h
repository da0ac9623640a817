#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace snack {

// Coins and counters never wrap round: a sum past the largest 32-bit value
// (or below the smallest) stays there, so a player with 2147483647 coins who
// earns more keeps 2147483647 instead of going into debt. Every place the game
// adds to coins or a counter goes through here.
constexpr int32_t SaturatingAdd(int32_t value, int64_t amount) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  // value is 32-bit, so neither bound below can overflow 64 bits.
  if (amount > kMax - value) return static_cast<int32_t>(kMax);
  if (amount < kMin - value) return static_cast<int32_t>(kMin);
  return static_cast<int32_t>(value + amount);
}

// A float amount of coins rounded half to even (the current rounding mode,
// which the game never changes) and held to the 32-bit range; not a number
// is no coins.
inline int32_t SaturatingRound(float amount) {
  if (std::isnan(amount)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(amount));
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

}  // namespace snack
