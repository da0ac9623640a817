#include "game/frame/StoredKeys.h"

#include <algorithm>
#include <set>

#include "engine/Engine.h"

namespace snack {

const std::array<StoredKeyDefault, 56> kStartupKeys = {{
    {"IsTutorialDonut", 0},
    {"IsTutorialBurger", 0},
    {"level4Objective", 0},
    {"level8Objective", 0},
    {"UpgradeCount", 0},
    {"level4ObjectiveBurger", 0},
    {"level8ObjectiveBurger", 0},
    {"UpgradeCountBurger", 0},
    {"BurgerSceneOpened", 0},
    {"TotalCoins", 0},
    {"TotalChuro", 1},
    {"Totalshakes", 1},
    {"DonutsOnTray", 2},
    {"DonutsOnBurner", 2},
    {"UNLOCKED_LEVELS", 1},
    {"RateUs", 0},
    {"RecipeRange", 4},
    {"PriceDonut", 5},
    {"PriceWithChocolate", 7},
    {"PriceWithStrawberry", 7},
    {"PriceWithMarshallows", 10},
    {"PriceWithSprinkles", 10},
    {"PriceDrink", 3},
    {"PriceChuro", 3},
    {"StrawberryUpgrade", 0},
    {"ChocolateUpgrade", 0},
    {"SprinklesUpgrade", 0},
    {"MarshmallowsUpgrade", 0},
    {"TrayUpgrade", 0},
    {"DonutsUpgrade", 0},
    {"BlenderUpgrade", 0},
    {"ShakeUpgrade", 0},
    {"ChuroUpgrade", 0},
    {"DonutsPriceUpgrade", 0},
    {"B_or_HOnTray", 2},
    {"B_or_HOnBurner", 2},
    {"RecipeRangeBurger", 4},
    {"TotalshakesBurger", 1},
    {"UNLOCKED_LEVELS_BURGER", 0},
    {"KetchupUpgrade", 0},
    {"CheeseUpgrade", 0},
    {"DonutPrice", 5},
    {"HotDogPrice", 5},
    {"DrinkPrice", 3},
    {"ChuroPrice", 3},
    {"WithCheesePrice", 7},
    {"WithKetchupPrice", 7},
    {"CheeseMarketUpgrade", 0},
    {"KetchupMarketUpgrade", 0},
    {"CokeUpgrade", 0},
    {"ChipsUpgrade", 0},
    {"HotDogUpgrade", 0},
    {"PatiUpgrade", 0},
    {"MachineUpgrade", 0},
    {"BurnerPlaceUpgrade", 0},
    {"TrayPlaceUpgrade", 0},
}};

std::string DonutStarsKey(int level) { return "STARS" + std::to_string(level); }
std::string BurgerStarsKey(int level) { return std::to_string(level) + "STARS"; }
std::string DonutUnlockAnimKey(int level) { return "Unlock_Level" + std::to_string(level); }
std::string BurgerUnlockAnimKey(int level) { return std::to_string(level) + "Unlock_Level"; }

namespace {

// The keys the log has already named out of range in this run.
struct OutOfRangeKeys {
  std::set<std::string, std::less<>> warned;
};

}  // namespace

int32_t StoredInRange(Engine& engine, const std::string& key, int32_t low, int32_t high) {
  const int32_t stored = engine.prefs.GetInt(key);
  const int32_t used = std::clamp(stored, low, high);
  if (used != stored && engine.Local<OutOfRangeKeys>().warned.insert(key).second)
    engine.log.Warning("the stored value of \"" + key + "\", " + std::to_string(stored) + ", is outside " +
                       std::to_string(low) + " to " + std::to_string(high) + "; the game plays with " +
                       std::to_string(used));
  return used;
}

}  // namespace snack
