#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace snack {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  x += 0x9e3779b97f4a7c15ULL;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  // splitmix64 never yields four zero words, which would stall xoshiro.
  uint64_t x = seed;
  for (auto& word : state_) word = SplitMix64(x);
}

uint64_t Random::Next() {
  uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span of two ints always fits 32 bits, so a 32-bit draw scaled by
  // multiplication, with the short leftover strip rejected, is exactly
  // uniform.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint32_t reject = static_cast<uint32_t>(-span) % span;
  uint64_t product;
  do {
    uint32_t draw = static_cast<uint32_t>(Next() >> 32);
    product = static_cast<uint64_t>(draw) * span;
  } while (static_cast<uint32_t>(product) < reject);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) return minInclusive;
  // 2^24 evenly spaced steps from 0 to 1 with both ends included, so either
  // bound can come up.
  constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
  double t = static_cast<double>(Next() >> 40) / static_cast<double>(kSteps);
  double value = (1.0 - t) * minInclusive + t * static_cast<double>(maxInclusive);
  return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

}  // namespace snack
