#pragma once

#include <cstdint>

namespace snack {

class PrefStore;

// The menu's draw pool: recipes are drawn from the first N item kinds of a
// shop, N stored under "RecipeRange" (donut shop) or "RecipeRangeBurger", and
// each topping that joins the menu makes N one larger. A topping's
// item-unlock key ("ItemUnlockStrawberryFlavour" ...) tells whether it is in
// the pool: 2 counted, 3 counted and celebrated; any other value (missing, 0,
// 1, or 4 and 6 from older rewarded unlocks) not counted yet.
inline constexpr int32_t kToppingCounted = 2;
inline constexpr int32_t kToppingCelebrated = 3;

bool IsToppingCounted(int32_t itemUnlockValue);

// Counts a topping in its shop's pool: the key becomes 2 and the pool grows
// by one. A topping counted already changes nothing, so each topping grows
// the pool once whichever way its level was unlocked. True when it counted
// the topping now.
bool CountToppingInMenu(PrefStore& prefs, const char* itemUnlockKey, const char* poolKey);

}  // namespace snack
