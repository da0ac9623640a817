#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace snack {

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

}  // namespace snack
