#pragma once

#include <array>
#include <cstdint>

namespace snack {

// The game's one source of chance. It is its own xoshiro256** generator
// seeded through splitmix64, so a run started with the same seed repeats
// exactly on every machine and standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed);
  void Seed(uint64_t seed);

  // Uniform over [minInclusive, maxExclusive) without modulo bias; returns
  // minInclusive when maxExclusive <= minInclusive.
  int Range(int minInclusive, int maxExclusive);
  // Uniform over [minInclusive, maxInclusive], both ends possible; returns
  // minInclusive when maxInclusive <= minInclusive or either bound is NaN.
  float Range(float minInclusive, float maxInclusive);
  uint64_t Next();

 private:
  std::array<uint64_t, 4> state_{};
};

}  // namespace snack
