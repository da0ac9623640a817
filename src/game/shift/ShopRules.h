#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/frame/GameManager.h"
#include "game/frame/Shop.h"
#include "game/kitchen/KitchenRules.h"
#include "game/market/MarketParts.h"
#include "game/market/MarketRules.h"

namespace snack {

class SceneObject;

// Every difference between the donut shop and the burger shop, grouped by
// subject. The two shift controllers share all code; where they differ, the
// code reads the running shop's row. The kitchen's and the market's groups
// are declared on their side (KitchenRules.h, MarketRules.h), so that those
// parts read only their own rules.

// The first play of a level asks for `coins` more than its recipes' prices,
// unless the player has already bought more than `maxUpgrades` upgrades by
// then; `key` remembers that the level has asked.
struct TargetRaise {
  int level = 0;
  int maxUpgrades = 0;
  int coins = 0;
  const char* key = nullptr;  // 1 once the level has asked
};

// The stored progress of a shop: tutorial, first-play target raises,
// unlocked levels and stars.
struct ProgressRules {
  const char* tutorialKey = nullptr;  // 0 until the first shift showed the tutorial
  TargetRaise level4Raise;            // level 4: 10 coins more, with at most 2 upgrades bought
  TargetRaise level8Raise;            // level 8: 10 coins more, with at most 5
  const char* unlockedLevelsKey = nullptr;
  bool starKeyPrefix = false;             // "STARS" + level, else level + "STARS"
  bool opensBurgerShopAtLevel10 = false;  // the first pass of level 10 unlocks the burger shop
};

// How long a customer waits. The countdown starts `patienceStartDelay` after
// the arrival and takes `patiencePerStep` of a full bar every
// `patienceStepSeconds`; `patienceSteps` whole steps empty a full bar, and the
// step after that sends the customer away. Left alone, a customer waits
// 1.7 s + 455 x 0.1 s = 47.2 s in both shops (a cookie fills the bar again).
struct CustomerRules {
  float patienceStartDelay = 0;   // game seconds from the arrival to the countdown's first step
  float patienceStepSeconds = 0;  // game seconds between two steps
  float patiencePerStep = 0;      // the share of a full bar one step takes
  int patienceSteps = 0;          // the steps that empty a full bar: the least n with n x patiencePerStep >= 1
  float refillDelay = 0;          // game seconds from a customer leaving to the window's next selector run
  // The tip of a served recipe is the patience left (0 to 1) times this many
  // points, paid at the shift's tip value in coins.
  float tipPointsForFullPatience = 0;
};

// The menu prices read at set-up.
struct PriceRules {
  int pricedItems = 0;            // item kinds priced per item root
  bool priceKeyIsPrefix = false;  // "Price" + item name, else item name + "Price"
};

// A topping that joins the menu at a level of one shop.
struct ToppingUnlock {
  const char* key = nullptr;  // item-unlock key, e.g. "ItemUnlockStrawberryFlavour"
  int level = 0;              // the level whose shift unlocks it
  // Its kitchen object; the "Celeberation" child shows when the start of
  // play announces the topping.
  Ref<SceneObject> UpgradeablePieces::*kitchenObject = nullptr;
};

// How the menu grows.
struct MenuRules {
  const char* recipeRangeKey = nullptr;  // how many menu items recipes are drawn from
  // Unlockable toppings, in the order the start of play announces them.
  std::vector<ToppingUnlock> unlocks;
  // The same toppings in the order the menu-growth rules are tried.
  std::vector<ToppingUnlock> growthOrder;
};

// How the panels behave.
struct PanelRules {
  GameManager::GameState homeFromPause = GameManager::GameState::MainMenuScene;
  bool backIgnoredDuringTutorial = false;  // otherwise the back key pauses under the tutorial
};

// Which sounds play where.
struct SoundRules {
  bool fryLoopDuringShift = false;         // the frying loop plays while the shift is on screen
  bool playClicks = false;                 // the briefing's play control clicks
  bool backClicks = false;                 // the back key clicks before it pauses
  bool unlockCelebrationSparkles = false;  // a topping's unlock announcement sparkles
  bool oneItemRecipeSoundTwice = false;    // the recipe-complete chime starts twice on a one-item recipe
  bool starSoundIsSparkle = false;         // pass-panel stars: sparkle, else coin collect
  bool playsLevelCompleted = false;        // the pass plays the level-completed jingle
  bool failCloseClicks = false;            // closing the extra-customer offer clicks
  bool marketCrossClicks = false;          // closing the upgrade dialog clicks
  bool purchaseSparkles = false;           // a purchase sparkles
};

// The adverts the shift asks for.
struct AdvertRequests {
  bool hidesBannersAtSetUp = false;      // the banner and the rectangular banner go at set-up
  bool briefingShowsRectBanner = false;  // the rectangular banner shows under the briefing
  bool playHidesRectBanner = false;      // and goes when play starts
  bool pauseShowsRectBanner = false;     // the pause panel shows it too
  bool resumeHidesBanners = false;       // resuming hides both banners
  bool homeHidesRectBanner = false;      // going home from pause hides it
  bool endPanelsShowRectBanner = false;  // the pass and fail panels show it; their buttons hide it
  bool marketRectBanner = false;         // the open market hides it, closing shows it again
};

struct ShopRules {
  Shop shop;
  const char* name;  // "donut" or "burger" (driver state)
  GameManager::GameState state;
  const char* levelComponent;  // component type of the shop's level buttons

  ProgressRules progress;
  CustomerRules customers;
  PriceRules prices;
  MenuRules menu;
  KitchenRules kitchen;
  MarketRules market;
  PanelRules panels;
  SoundRules sounds;
  AdvertRequests adverts;

  std::string PriceKey(const std::string& itemName) const {
    return prices.priceKeyIsPrefix ? "Price" + itemName : itemName + "Price";
  }
  std::string StarsKey(int level) const {
    return progress.starKeyPrefix ? "STARS" + std::to_string(level) : std::to_string(level) + "STARS";
  }
};

extern const ShopRules kDonutShop;
extern const ShopRules kBurgerShop;

}  // namespace snack
