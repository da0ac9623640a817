#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace snack {

class Engine;
// The name of every stored key, once. Code reads and writes keys through these;
// the tests spell the names out, so a renamed constant cannot change what a
// player's store holds.
namespace keys {
inline constexpr char kIsTutorialDonut[] = "IsTutorialDonut";
inline constexpr char kIsTutorialBurger[] = "IsTutorialBurger";
inline constexpr char kLevel4Objective[] = "level4Objective";
inline constexpr char kLevel8Objective[] = "level8Objective";
inline constexpr char kUpgradeCount[] = "UpgradeCount";
inline constexpr char kLevel4ObjectiveBurger[] = "level4ObjectiveBurger";
inline constexpr char kLevel8ObjectiveBurger[] = "level8ObjectiveBurger";
inline constexpr char kUpgradeCountBurger[] = "UpgradeCountBurger";
inline constexpr char kBurgerSceneOpened[] = "BurgerSceneOpened";
inline constexpr char kTotalCoins[] = "TotalCoins";
inline constexpr char kTotalChuro[] = "TotalChuro";
inline constexpr char kTotalshakes[] = "Totalshakes";
inline constexpr char kDonutsOnTray[] = "DonutsOnTray";
inline constexpr char kDonutsOnBurner[] = "DonutsOnBurner";
inline constexpr char kUnlockedLevels[] = "UNLOCKED_LEVELS";
inline constexpr char kRateUs[] = "RateUs";
inline constexpr char kRecipeRange[] = "RecipeRange";
inline constexpr char kPriceDonut[] = "PriceDonut";
inline constexpr char kPriceWithChocolate[] = "PriceWithChocolate";
inline constexpr char kPriceWithStrawberry[] = "PriceWithStrawberry";
inline constexpr char kPriceWithMarshallows[] = "PriceWithMarshallows";
inline constexpr char kPriceWithSprinkles[] = "PriceWithSprinkles";
inline constexpr char kPriceDrink[] = "PriceDrink";
inline constexpr char kPriceChuro[] = "PriceChuro";
inline constexpr char kStrawberryUpgrade[] = "StrawberryUpgrade";
inline constexpr char kChocolateUpgrade[] = "ChocolateUpgrade";
inline constexpr char kSprinklesUpgrade[] = "SprinklesUpgrade";
inline constexpr char kMarshmallowsUpgrade[] = "MarshmallowsUpgrade";
inline constexpr char kTrayUpgrade[] = "TrayUpgrade";
inline constexpr char kDonutsUpgrade[] = "DonutsUpgrade";
inline constexpr char kBlenderUpgrade[] = "BlenderUpgrade";
inline constexpr char kShakeUpgrade[] = "ShakeUpgrade";
inline constexpr char kChuroUpgrade[] = "ChuroUpgrade";
inline constexpr char kDonutsPriceUpgrade[] = "DonutsPriceUpgrade";
inline constexpr char kBOrHOnTray[] = "B_or_HOnTray";
inline constexpr char kBOrHOnBurner[] = "B_or_HOnBurner";
inline constexpr char kRecipeRangeBurger[] = "RecipeRangeBurger";
inline constexpr char kTotalshakesBurger[] = "TotalshakesBurger";
inline constexpr char kUnlockedLevelsBurger[] = "UNLOCKED_LEVELS_BURGER";
inline constexpr char kKetchupUpgrade[] = "KetchupUpgrade";
inline constexpr char kCheeseUpgrade[] = "CheeseUpgrade";
inline constexpr char kDonutPrice[] = "DonutPrice";
inline constexpr char kHotDogPrice[] = "HotDogPrice";
inline constexpr char kDrinkPrice[] = "DrinkPrice";
inline constexpr char kChuroPrice[] = "ChuroPrice";
inline constexpr char kWithCheesePrice[] = "WithCheesePrice";
inline constexpr char kWithKetchupPrice[] = "WithKetchupPrice";
inline constexpr char kCheeseMarketUpgrade[] = "CheeseMarketUpgrade";
inline constexpr char kKetchupMarketUpgrade[] = "KetchupMarketUpgrade";
inline constexpr char kCokeUpgrade[] = "CokeUpgrade";
inline constexpr char kChipsUpgrade[] = "ChipsUpgrade";
inline constexpr char kHotDogUpgrade[] = "HotDogUpgrade";
inline constexpr char kPatiUpgrade[] = "PatiUpgrade";
inline constexpr char kMachineUpgrade[] = "MachineUpgrade";
inline constexpr char kBurnerPlaceUpgrade[] = "BurnerPlaceUpgrade";
inline constexpr char kTrayPlaceUpgrade[] = "TrayPlaceUpgrade";
inline constexpr char kTermsShown[] = "TermsShown";
inline constexpr char kUserConsent[] = "userConsent";
// The player's volumes, mute and fullscreen are the engine's keys: PlayerSettings names them.
}  // namespace keys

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
