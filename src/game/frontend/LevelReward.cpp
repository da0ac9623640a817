#include "game/frontend/LevelReward.h"

#include <algorithm>
#include <vector>

#include "game/frame/MenuPool.h"
#include "game/frame/Saturating.h"
#include "game/shift/ShopRules.h"

namespace snack {

void LevelReward::Describe(TypeBuilder<LevelReward>& b) {
  b.Base<Component>();
  b.Field("rewardedText", &LevelReward::rewardedText);
  b.Field("rewardButton", &LevelReward::rewardButton);
  b.Enum("_levelSelected", &LevelReward::_levelSelected,
         {{"Donuts", LevelSelected::Donuts}, {"Burgers", LevelSelected::Burgers}});
  b.Method("Reward", &LevelReward::Reward);
  b.Method("watchVideo", &LevelReward::watchVideo);
}

void LevelReward::Reward() {
  PrefStore& prefs = engine().prefs;
  const ShopRules& shop = _levelSelected == LevelSelected::Donuts ? kDonutShop : kBurgerShop;
  int32_t unlocked = SaturatingAdd(prefs.GetInt(shop.progress.unlockedLevelsKey), 1);
  prefs.SetInt(shop.progress.unlockedLevelsKey, unlocked);
  // The menu must come out as a played unlock leaves it: each topping of the
  // levels now open is in the draw pool once. A played level counts its
  // topping at its first shift; a level that is skipped past by a reward
  // never has that shift as the newest level, so the reward counts it here.
  // The pool grows in the order of its item kinds, which is unlock order.
  std::vector<ToppingUnlock> toppings = shop.menu.unlocks;
  std::stable_sort(toppings.begin(), toppings.end(),
                   [](const ToppingUnlock& a, const ToppingUnlock& b) { return a.level < b.level; });
  for (const ToppingUnlock& topping : toppings)
    if (topping.level <= unlocked) CountToppingInMenu(prefs, topping.key, shop.menu.recipeRangeKey);
  Owner().SetActive(false);
  // A granted level must survive a crash or a kill in the next instant.
  prefs.RequestFlush();
}

}  // namespace snack
