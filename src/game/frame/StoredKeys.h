#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace snack {

class Engine;

struct StoredKeyDefault {
  const char* key;
  int32_t value;
};

// Every key the game creates at start-up with its default, in the order the
// defaults are written. Existing values are never overwritten.
extern const std::array<StoredKeyDefault, 56> kStartupKeys;

// Keys built from a fixed word and a level number or an item name.
std::string DonutStarsKey(int level);        // "STARS3"
std::string BurgerStarsKey(int level);       // "3STARS"
std::string DonutUnlockAnimKey(int level);   // "Unlock_Level3"
std::string BurgerUnlockAnimKey(int level);  // "3Unlock_Level"

// A stored value a shift runs on (a price, the menu pool, a count of places,
// the open levels), held to the range the game gives it: a store edited by
// hand may hold any 32-bit integer, and with the nearest end of the range the
// game stays playable. The stored value itself is left as it is; the log
// says once a run for each key that it is out of range.
int32_t StoredInRange(Engine& engine, const std::string& key, int32_t low, int32_t high);

// The dearest an item may be: far above what the market's upgrades make of
// a price (tens of coins), and small enough that a shift's sums of prices
// stay far inside the range.
inline constexpr int32_t kMaxStoredPrice = 100000;

}  // namespace snack
