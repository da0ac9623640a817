#include "game/frame/StoredKeys.h"

#include <algorithm>
#include <set>

#include "engine/Engine.h"

namespace snack {

const std::array<StoredKeyDefault, 56> kStartupKeys = {{
    {keys::kIsTutorialDonut, 0},
    {keys::kIsTutorialBurger, 0},
    {keys::kLevel4Objective, 0},
    {keys::kLevel8Objective, 0},
    {keys::kUpgradeCount, 0},
    {keys::kLevel4ObjectiveBurger, 0},
    {keys::kLevel8ObjectiveBurger, 0},
    {keys::kUpgradeCountBurger, 0},
    {keys::kBurgerSceneOpened, 0},
    {keys::kTotalCoins, 0},
    {keys::kTotalChuro, 1},
    {keys::kTotalshakes, 1},
    {keys::kDonutsOnTray, 2},
    {keys::kDonutsOnBurner, 2},
    {keys::kUnlockedLevels, 1},
    {keys::kRateUs, 0},
    {keys::kRecipeRange, 4},
    {keys::kPriceDonut, 5},
    {keys::kPriceWithChocolate, 7},
    {keys::kPriceWithStrawberry, 7},
    {keys::kPriceWithMarshallows, 10},
    {keys::kPriceWithSprinkles, 10},
    {keys::kPriceDrink, 3},
    {keys::kPriceChuro, 3},
    {keys::kStrawberryUpgrade, 0},
    {keys::kChocolateUpgrade, 0},
    {keys::kSprinklesUpgrade, 0},
    {keys::kMarshmallowsUpgrade, 0},
    {keys::kTrayUpgrade, 0},
    {keys::kDonutsUpgrade, 0},
    {keys::kBlenderUpgrade, 0},
    {keys::kShakeUpgrade, 0},
    {keys::kChuroUpgrade, 0},
    {keys::kDonutsPriceUpgrade, 0},
    {keys::kBOrHOnTray, 2},
    {keys::kBOrHOnBurner, 2},
    {keys::kRecipeRangeBurger, 4},
    {keys::kTotalshakesBurger, 1},
    {keys::kUnlockedLevelsBurger, 0},
    {keys::kKetchupUpgrade, 0},
    {keys::kCheeseUpgrade, 0},
    {keys::kDonutPrice, 5},
    {keys::kHotDogPrice, 5},
    {keys::kDrinkPrice, 3},
    {keys::kChuroPrice, 3},
    {keys::kWithCheesePrice, 7},
    {keys::kWithKetchupPrice, 7},
    {keys::kCheeseMarketUpgrade, 0},
    {keys::kKetchupMarketUpgrade, 0},
    {keys::kCokeUpgrade, 0},
    {keys::kChipsUpgrade, 0},
    {keys::kHotDogUpgrade, 0},
    {keys::kPatiUpgrade, 0},
    {keys::kMachineUpgrade, 0},
    {keys::kBurnerPlaceUpgrade, 0},
    {keys::kTrayPlaceUpgrade, 0},
}};

// The donut keys put the level last and the burger keys put it first, which keeps the two shops'
// values for the same level apart.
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
