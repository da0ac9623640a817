#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Ref.h"
#include "game/frame/GameManager.h"

namespace snack {

class SceneObject;
class ShiftController;

enum class Shop { Donut, Burger };

// A topping that joins the menu at a level of one shop.
struct ToppingUnlock {
  const char* key;        // item-unlock key, e.g. "ItemUnlockStrawberryFlavour"
  int level;              // the level whose shift unlocks it
  const char* objectName; // its kitchen object, e.g. "StrawberryFlavour"
  // The controller field holding that object (its "Celeberation" child shows
  // when the start of play announces the topping).
  Ref<SceneObject> ShiftController::*kitchenObject = nullptr;
};

// A bought upgrade that shift set-up puts back on the kitchen: when the
// stored `key` holds `value`, the listed changes are made.
struct UpgradeAtSetUp {
  const char* key;
  int32_t value;
  bool showsExtraTrays;                           // the parents of tray slots Three and Four
  Ref<SceneObject> ShiftController::*object;      // the kitchen object changed, or none
  bool onShakePlaces;                             // the change is made on both shake places instead
  Sprite ShiftController::*sprite;                // its new picture, or none
  const char* showChild;                          // a child of the object to show, or none
  const char* hideChild;                          // a child of the object to hide, or none
};

// Which icon the upgrade dialog shows beside its before and after values.
enum class MarketIcon { Coin, Tray, Burner, Shake };

// One item of a shop's market panel, in the order the price check walks them.
struct MarketItemRule {
  const char* itemName;     // the item's object under the market panel, e.g. "Strawberry"
  const char* upgradeKey;   // its upgrade flag, e.g. "StrawberryUpgrade"
  const char* dialogTitle;  // the upgrade dialog's title, which also tells the buy button what to buy
  MarketIcon icon;
  Sprite ShiftController::*boughtSprite;  // the item's picture once bought, or none to keep it
};

// What buying one upgrade writes and changes in the kitchen there and then.
struct UpgradePurchase {
  const char* dialogTitle;  // the dialog title that selects this row
  const char* upgradeKey;   // its upgrade flag, set to 1
  const char* writtenKey;   // the price or capacity key rewritten
  // The new value: `fixedValue` when it is not 0 (capacities), else the
  // dialog's after-value, added to the stored value of `baseKey` when there is one.
  const char* baseKey;
  int32_t fixedValue;
  bool showsExtraTrays;                       // the parents of tray slots Three and Four
  Ref<SceneObject> ShiftController::*object;  // the kitchen object changed, or none
  bool onShakePlaces;                         // the picture changes on both shake places instead
  Sprite ShiftController::*sprite;            // the new picture, or none
  const char* showChild;                      // a child of the object to show, or none
  const char* celebratedItem;                 // the market item whose "Celeberation" shows
};

// Every difference between the donut shop and the burger shop, in one place.
// The two shift controllers share all code; where they differ, the code reads
// the running shop's row of this table.
struct ShopRules {
  Shop shop;
  const char* name;  // "donut" or "burger" (driver state)
  GameManager::GameState state;

  // Set-up
  int pricedItems;        // item kinds priced per item root: 7 or 6
  bool priceKeyIsPrefix;  // "Price" + item name (donut) or item name + "Price" (burger)
  const char* tutorialKey;
  const char* level4Key;
  const char* level8Key;
  const char* upgradeCountKey;
  const char* levelComponent;  // component type of the level buttons
  bool hidesBannersAtSetUp;
  bool showsBackTrays;       // extra tray pictures from "DonutsOnBurner"
  bool togglesFryLoop;       // the frying loop plays while the shift is on screen
  bool setsBurgerSceneOn;    // GameManager.isBurgerSceneOn during the shift
  bool showsSmallBurnerParticles;
  bool resetsBunCount;
  bool schedulesStopIceCreamShake;  // "StopIceCreamShake" after 8 s at set-up

  // Panels and ads
  bool briefingShowsRectBanner;
  bool playHidesRectBanner;  // otherwise the play button clicks
  bool pauseShowsRectBanner;
  bool resumeHidesBanners;
  GameManager::GameState homeFromPause;
  bool homeHidesRectBanner;
  bool homeStopsFryLoop;
  bool backIgnoredDuringTutorial;  // otherwise the back key pauses under the tutorial
  bool backClicks;
  bool unlockCelebrationSparkles;
  // Bought upgrades put back on the kitchen at set-up, in this order.
  std::vector<UpgradeAtSetUp> upgradesAtSetUp;

  // Recipes
  const char* recipeRangeKey;
  const char* unlockedLevelsKey;
  // Unlockable toppings, in the order the start of play announces them.
  std::vector<ToppingUnlock> unlocks;
  // The same toppings in the order the menu-growth rules are tried.
  std::vector<ToppingUnlock> growthOrder;

  // Serving and level end
  bool oneItemRecipeSoundTwice;  // the recipe-complete chime starts twice on a one-item recipe
  bool starKeyPrefix;            // "STARS" + level (donut) or level + "STARS" (burger)
  bool starSoundIsSparkle;       // pass-panel stars: sparkle (donut) or coin collect (burger)
  bool playsLevelCompleted;
  bool endPanelsShowRectBanner;
  bool failCloseClicks;
  bool opensBurgerShopAtLevel10;

  // Kitchen
  const char* burnerCapacityKey;  // "DonutsOnBurner" / "B_or_HOnBurner"
  const char* trayCapacityKey;    // "DonutsOnTray" / "B_or_HOnTray"
  const char* totalShakesKey;     // "Totalshakes" / "TotalshakesBurger"
  bool foodLooksOnChild;          // the burner picture to change is the "Pati" child (burger), not the slot itself
  bool supplyChoosesFood;         // the raw supply tapped picks the "Pati" or "HotDog" child (burger)
  bool burnerSmoke;               // a "SmokeParticle" child shows while food cooks (burger)
  bool cookedLookBeforeSubtract;  // the cooked look is checked before the bar drops (burger)
  float cookedLookThreshold[4];   // bar level below which slot One..Four shows the cooked look
  bool traysTakeBuns;             // food goes onto a bun the player placed on a chosen tray slot (burger)
  bool shakeMachineBlinks;        // blender that blinks with a stop call (donut) or a filling bar (burger)
  int trayChildrenCleared;        // children hidden when a tray slot is served or dumped: 5 or 8
  int shakeChildHidden;           // child of a served shake that is hidden: 0 or 3
  bool toppingsSetHandled;        // a topping consumes the tap (burger)
  // The tray-slot search for a second topping: [0] when the item is marked
  // isSprinkles, [1] otherwise; the child that must show and the topping
  // child that must not ("Chocolate"/"Sprinkles" ... "HotDog"/"Ketchup").
  const char* toppingSearch[2][2];
  bool offerDisarmsDustbin;       // an accepted customer offer also disarms the dustbin at once (donut)

  // Market
  std::vector<MarketItemRule> marketItems;
  std::vector<UpgradePurchase> upgradePurchases;
  bool marketRectBanner;         // opening hides the rectangular banner, closing shows it again
  bool marketCrossClicks;        // closing the upgrade dialog plays the button click
  bool purchaseSparkles;         // a purchase plays the sparkle

  std::string PriceKey(const std::string& itemName) const {
    return priceKeyIsPrefix ? "Price" + itemName : itemName + "Price";
  }
  std::string StarsKey(int level) const {
    return starKeyPrefix ? "STARS" + std::to_string(level) : std::to_string(level) + "STARS";
  }
};

extern const ShopRules kDonutShop;
extern const ShopRules kBurgerShop;

}  // namespace snack
