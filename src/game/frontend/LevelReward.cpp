#include "game/frontend/LevelReward.h"

#include "game/frame/Saturating.h"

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
  if (_levelSelected == LevelSelected::Donuts) {
    int a = SaturatingAdd(prefs.GetInt("UNLOCKED_LEVELS"), 1);
    prefs.SetInt("UNLOCKED_LEVELS", a);
    if (a == 2) prefs.SetInt("ItemUnlockStrawberryFlavour", 2);
    if (a == 6) prefs.SetInt("ItemUnlockSprinkles", 6);
    if (a == 4) prefs.SetInt("ItemUnlockMarshmallows", 4);
  } else {
    int a = SaturatingAdd(prefs.GetInt("UNLOCKED_LEVELS_BURGER"), 1);
    prefs.SetInt("UNLOCKED_LEVELS_BURGER", a);
    if (a == 2) prefs.SetInt("ItemUnlockCheese", 2);
    if (a == 5) prefs.SetInt("ItemUnlockKetchup", 4);
  }
  Owner().SetActive(false);
  // A granted level must survive a crash or a kill in the next instant.
  prefs.RequestFlush();
}

}  // namespace snack
