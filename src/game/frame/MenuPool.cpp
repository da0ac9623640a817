/*
 * Reads a topping's stored mark and, if it is not counted yet, writes the mark and the larger pool
 * size.
 */
#include "game/frame/MenuPool.h"

#include "engine/PrefStore.h"
#include "game/frame/Saturating.h"

namespace snack {

bool IsToppingCounted(int32_t itemUnlockValue) {
  return itemUnlockValue == kToppingCounted || itemUnlockValue == kToppingCelebrated;
}

bool CountToppingInMenu(PrefStore& prefs, const char* itemUnlockKey, const char* poolKey) {
  // Returning here also keeps a 3 from falling back to 2.
  if (IsToppingCounted(prefs.GetInt(itemUnlockKey))) return false;
  prefs.SetInt(itemUnlockKey, kToppingCounted);
  prefs.SetInt(poolKey, SaturatingAdd(prefs.GetInt(poolKey), 1));
  return true;
}

}  // namespace snack
