/*
 * Supplies, as constant data, what makes the shared shift code behave as one shop or the other; no
 * logic runs here. The groups meet through stored keys: a market item leads by its dialog title to
 * a purchase row, the purchase writes a key such as "DonutsOnTray", and the place rules and set-up
 * rows name that same key. A key changed in one table must therefore change in the others. Kitchen
 * objects, sprites and tray children are given as pointers to members, so the tables need no live
 * scene. Initialisation runs from top to bottom, so the groups must stand above the two shops that
 * copy from them.
 */
#include "game/shift/ShopRules.h"

namespace snack {

// Subject by subject, the donut shop's row and then the burger shop's; the
// two shops are put together from them at the end.

namespace {

using GS = GameManager::GameState;
using UP = UpgradeablePieces;
using TC = TrayChildren;

// ---- progress ---------------------------------------------------------------

const ProgressRules kDonutProgress = {
    .tutorialKey = "IsTutorialDonut",
    .level4Key = "level4Objective",
    .level8Key = "level8Objective",
    .unlockedLevelsKey = "UNLOCKED_LEVELS",
    .starKeyPrefix = true,
    .opensBurgerShopAtLevel10 = true,
};
// Each key differs from the donut row's, so a level or tutorial finished in one shop does not
// count in the other. Stars are kept apart by the form of the key alone: for level 3, StarsKey
// gives "3STARS" here and "STARS3" for the donut shop. Setting starKeyPrefix to true would make
// both shops share their stars.
const ProgressRules kBurgerProgress = {
    .tutorialKey = "IsTutorialBurger",
    .level4Key = "level4ObjectiveBurger",
    .level8Key = "level8ObjectiveBurger",
    .unlockedLevelsKey = "UNLOCKED_LEVELS_BURGER",
    .starKeyPrefix = false,
    .opensBurgerShopAtLevel10 = false,
};

// ---- prices and the menu ------------------------------------------------------

// The burger shop's seventh item picture is never priced: it is only ever hidden.
const PriceRules kDonutPrices = {.pricedItems = 7, .priceKeyIsPrefix = true};
// The suffix form has to agree with the keys the burger purchases write. PriceKey("HotDog") gives
// "HotDogPrice", which is the writtenKey of the hot dog's purchase row; with the prefix form it
// would give "PriceHotDog", a key that no burger purchase writes.
const PriceRules kBurgerPrices = {.pricedItems = 6, .priceKeyIsPrefix = false};

// Both lists hold the same three toppings, but in different orders: announcements go by level, 2,
// 4, 6, while growth tries sprinkles (6) before marshmallows (4). Sorting growthOrder by level
// would change which rule is tried first. Key, level and object are written out twice, so an edit
// to a topping belongs in both lists.
const MenuRules kDonutMenu = {
    .recipeRangeKey = "RecipeRange",
    .unlocks = {{.key = "ItemUnlockStrawberryFlavour", .level = 2, .kitchenObject = &UP::strawberryFlavour},
                {.key = "ItemUnlockMarshmallows", .level = 4, .kitchenObject = &UP::marshallows},
                {.key = "ItemUnlockSprinkles", .level = 6, .kitchenObject = &UP::sprinkles}},
    .growthOrder = {{.key = "ItemUnlockStrawberryFlavour", .level = 2, .kitchenObject = &UP::strawberryFlavour},
                    {.key = "ItemUnlockSprinkles", .level = 6, .kitchenObject = &UP::sprinkles},
                    {.key = "ItemUnlockMarshmallows", .level = 4, .kitchenObject = &UP::marshallows}},
};
// Here the two lists have the same order, cheese at level 2 and ketchup at level 5, yet both must
// be filled, because neither is derived from the other. The separate range key lets the burger
// menu grow without widening the range of items that donut recipes are drawn from.
const MenuRules kBurgerMenu = {
    .recipeRangeKey = "RecipeRangeBurger",
    .unlocks = {{.key = "ItemUnlockCheese", .level = 2, .kitchenObject = &UP::cheese},
                {.key = "ItemUnlockKetchup", .level = 5, .kitchenObject = &UP::ketchup}},
    .growthOrder = {{.key = "ItemUnlockCheese", .level = 2, .kitchenObject = &UP::cheese},
                    {.key = "ItemUnlockKetchup", .level = 5, .kitchenObject = &UP::ketchup}},
};

// ---- kitchen places -------------------------------------------------------

const PlaceRules kDonutPlaces = {
    .burnerCapacityKey = "DonutsOnBurner",
    .trayCapacityKey = "DonutsOnTray",
    .showsBackTrays = true,
    .traysTakeBuns = false,
    .trayChildrenCleared = 5,
};
// The capacity keys are the ones that the "Burner" and "Tray" purchases write with the value 4,
// and the ones the set-up rows look up. Renaming a key only here would leave a paid upgrade
// without effect on the capacity.
const PlaceRules kBurgerPlaces = {
    .burnerCapacityKey = "B_or_HOnBurner",
    .trayCapacityKey = "B_or_HOnTray",
    .showsBackTrays = false,
    .traysTakeBuns = true,
    .trayChildrenCleared = 8,
};

// ---- frying -------------------------------------------------------------------

const FryingRules kDonutFrying = {
    .showsSmallBurnerParticles = true,
    .foodLooksOnChild = false,
    .supplyChoosesFood = false,
    .burnerSmoke = false,
    .cookedLookBeforeSubtract = false,
    .cookedLookThreshold = {0.1f, 0.3f, 0.3f, 0.3f},
};
// All five flags are the reverse of the donut row's, and the first threshold is 0.3 instead of
// 0.1, while the other three are equal. With no small burner particles in use, the burger shop's
// burner upgrade has none to hide: it only shows "Burner2", where the donut row swaps the small
// particles for the large ones.
const FryingRules kBurgerFrying = {
    .showsSmallBurnerParticles = false,
    .foodLooksOnChild = true,
    .supplyChoosesFood = true,
    .burnerSmoke = true,
    .cookedLookBeforeSubtract = true,
    .cookedLookThreshold = {0.3f, 0.3f, 0.3f, 0.3f},
};

// ---- machines -------------------------------------------------------------

const MachineRules kDonutMachines = {
    .totalShakesKey = "Totalshakes",
    .shakeMachineBlinks = true,
    .shakeChildHidden = 0,
};
// The shake count is stored under a key of its own. Buying "Machine" writes 2 to
// "TotalshakesBurger", and the same spelling, with its small s, must stand here for the count to
// be found. The "MachineUpgrade" set-up row restores only the picture, so the count depends on
// this key alone.
const MachineRules kBurgerMachines = {
    .totalShakesKey = "TotalshakesBurger",
    .shakeMachineBlinks = false,
    .shakeChildHidden = 3,
};

// ---- taps -----------------------------------------------------------------------

const TapRules kDonutTaps = {
    .toppingsSetHandled = false,
    .toppingSearch = {{&TC::chocolate, &TC::sprinkles}, {&TC::strawberry, &TC::marshmallows}},
    .offerDisarmsDustbin = true,
};
// Each inner pair joins a food with its topping: pati with cheese, hotDog with ketchup. The donut
// row does the same with chocolate and sprinkles, strawberry and marshmallows. Swapping the second
// members would tie a topping to the other food. As pointers to members, the entries apply to
// whichever tray's TrayChildren is at hand.
const TapRules kBurgerTaps = {
    .toppingsSetHandled = true,
    .toppingSearch = {{&TC::pati, &TC::cheese}, {&TC::hotDog, &TC::ketchup}},
    .offerDisarmsDustbin = false,
};

// ---- market: the items on the panel, in the order the price check walks them ----

const std::vector<MarketItemRule> kDonutMarketItems = {
    {.itemName = "Strawberry", .upgradeKey = "StrawberryUpgrade", .dialogTitle = "Strawberry",
     .boughtSprite = &UP::strawberryFlavour_UpgradedSprite},
    {.itemName = "Chocolate", .upgradeKey = "ChocolateUpgrade", .dialogTitle = "Chocolate",
     .boughtSprite = &UP::chocolateFlavour_UpgradedSprite},
    {.itemName = "Sprinkles", .upgradeKey = "SprinklesUpgrade", .dialogTitle = "Sprinkles",
     .boughtSprite = &UP::sprinkles_UpgradedSprite},
    {.itemName = "Marshmallows", .upgradeKey = "MarshmallowsUpgrade", .dialogTitle = "Marshmallows",
     .boughtSprite = &UP::marshallows_UpgradedSprite},
    {.itemName = "Tray", .upgradeKey = "TrayUpgrade", .dialogTitle = "Tray", .icon = MarketIcon::Tray},
    {.itemName = "Donuts", .upgradeKey = "DonutsUpgrade", .dialogTitle = "Donuts", .icon = MarketIcon::Burner},
    {.itemName = "Blender", .upgradeKey = "BlenderUpgrade", .dialogTitle = "Blender", .icon = MarketIcon::Shake,
     .boughtSprite = &UP::blender_UpgradedSprite},
    {.itemName = "Shake", .upgradeKey = "ShakeUpgrade", .dialogTitle = "Shake",
     .boughtSprite = &UP::Shake_UpgradedSprite},
    {.itemName = "Churo", .upgradeKey = "ChuroUpgrade", .dialogTitle = "Churo"},
    {.itemName = "DonutsPrice", .upgradeKey = "DonutsPriceUpgrade", .dialogTitle = "DonutsPrice"},
};
// The burger market reuses the donut market's item objects: "Chocolate" sells
// the ketchup, "Sprinkles" the hot dog, "Shake" the drink, "Churo" the fries
// and "DonutsPrice" the burger.
const std::vector<MarketItemRule> kBurgerMarketItems = {
    {.itemName = "Cheese", .upgradeKey = "CheeseMarketUpgrade", .dialogTitle = "Cheese",
     .boughtSprite = &UP::Cheese_UpgradedSprite},
    {.itemName = "Chocolate", .upgradeKey = "KetchupMarketUpgrade", .dialogTitle = "Ketchup",
     .boughtSprite = &UP::chocolateFlavour_UpgradedSprite},
    {.itemName = "Sprinkles", .upgradeKey = "HotDogUpgrade", .dialogTitle = "HotDog",
     .boughtSprite = &UP::sprinkles_UpgradedSprite},
    {.itemName = "Tray", .upgradeKey = "TrayPlaceUpgrade", .dialogTitle = "Tray", .icon = MarketIcon::Tray},
    {.itemName = "Donuts", .upgradeKey = "BurnerPlaceUpgrade", .dialogTitle = "Burner", .icon = MarketIcon::Burner},
    {.itemName = "Blender", .upgradeKey = "MachineUpgrade", .dialogTitle = "Machine", .icon = MarketIcon::Shake,
     .boughtSprite = &UP::blender_UpgradedSprite},
    {.itemName = "Shake", .upgradeKey = "CokeUpgrade", .dialogTitle = "Coke"},
    {.itemName = "Churo", .upgradeKey = "ChipsUpgrade", .dialogTitle = "Fries"},
    {.itemName = "DonutsPrice", .upgradeKey = "PatiUpgrade", .dialogTitle = "Burger",
     .boughtSprite = &UP::burger_UpgradedSprite},
};

// ---- market: what each purchase writes and changes ------------------------------

const std::vector<UpgradePurchase> kDonutPurchases = {
    {.dialogTitle = "Strawberry", .upgradeKey = "StrawberryUpgrade", .writtenKey = "PriceWithStrawberry",
     .baseKey = "PriceDonut",
     .change = {.object = &UP::strawberryFlavour, .sprite = &UP::strawberryFlavour_UpgradedSprite},
     .celebratedItem = "Strawberry"},
    {.dialogTitle = "Chocolate", .upgradeKey = "ChocolateUpgrade", .writtenKey = "PriceWithChocolate",
     .baseKey = "PriceDonut",
     .change = {.object = &UP::chocolateFlavour, .sprite = &UP::chocolateFlavour_UpgradedSprite},
     .celebratedItem = "Chocolate"},
    {.dialogTitle = "Sprinkles", .upgradeKey = "SprinklesUpgrade", .writtenKey = "PriceWithSprinkles",
     .baseKey = "PriceWithChocolate", .celebratedItem = "Sprinkles"},
    {.dialogTitle = "Marshmallows", .upgradeKey = "MarshmallowsUpgrade", .writtenKey = "PriceWithMarshallows",
     .baseKey = "PriceWithStrawberry", .celebratedItem = "Marshmallows"},
    {.dialogTitle = "DonutsPrice", .upgradeKey = "DonutsPriceUpgrade", .writtenKey = "PriceDonut",
     .celebratedItem = "DonutsPrice"},
    {.dialogTitle = "Shake", .upgradeKey = "ShakeUpgrade", .writtenKey = "PriceDrink",
     .change = {.onShakePlaces = true, .sprite = &UP::Shake_UpgradedSprite}, .celebratedItem = "Shake"},
    {.dialogTitle = "Churo", .upgradeKey = "ChuroUpgrade", .writtenKey = "PriceChuro", .celebratedItem = "Churo"},
    {.dialogTitle = "Blender", .upgradeKey = "BlenderUpgrade", .writtenKey = "Totalshakes", .fixedValue = 2,
     .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite}, .celebratedItem = "Blender"},
    {.dialogTitle = "Donuts", .upgradeKey = "DonutsUpgrade", .writtenKey = "DonutsOnBurner", .fixedValue = 4,
     .change = {.object = &UP::fryBurner, .sprite = &UP::fryBurner_UpgradedSprite}, .celebratedItem = "Donuts"},
    {.dialogTitle = "Tray", .upgradeKey = "TrayUpgrade", .writtenKey = "DonutsOnTray", .fixedValue = 4,
     .change = {.showsExtraTrays = true}, .celebratedItem = "Tray"},
};
// A row is tied to its market item by dialogTitle and upgradeKey, and celebratedItem leads back to
// the item's object name. For ketchup, the item "Chocolate" has the title "Ketchup", whose row
// writes "WithKetchupPrice" and celebrates "Chocolate" again. The titles here must match the
// market list letter for letter. "DonutPrice" holds the burger's own price, which the "Burger" row
// writes and the cheese row takes as its base. Rows with a fixedValue store a capacity or count
// instead of a price: 2 for the machine, 4 for burner and tray.
const std::vector<UpgradePurchase> kBurgerPurchases = {
    {.dialogTitle = "Cheese", .upgradeKey = "CheeseMarketUpgrade", .writtenKey = "WithCheesePrice",
     .baseKey = "DonutPrice", .change = {.object = &UP::cheese, .sprite = &UP::Cheese_UpgradedSprite},
     .celebratedItem = "Cheese"},
    {.dialogTitle = "Ketchup", .upgradeKey = "KetchupMarketUpgrade", .writtenKey = "WithKetchupPrice",
     .baseKey = "DonutPrice",
     .change = {.object = &UP::chocolateFlavour, .sprite = &UP::chocolateFlavour_UpgradedSprite},
     .celebratedItem = "Chocolate"},
    {.dialogTitle = "HotDog", .upgradeKey = "HotDogUpgrade", .writtenKey = "HotDogPrice",
     .celebratedItem = "Sprinkles"},
    {.dialogTitle = "Burger", .upgradeKey = "PatiUpgrade", .writtenKey = "DonutPrice",
     .change = {.object = &UP::burger, .sprite = &UP::burger_UpgradedSprite}, .celebratedItem = "DonutsPrice"},
    {.dialogTitle = "Coke", .upgradeKey = "CokeUpgrade", .writtenKey = "DrinkPrice", .celebratedItem = "Shake"},
    {.dialogTitle = "Fries", .upgradeKey = "ChipsUpgrade", .writtenKey = "ChuroPrice", .celebratedItem = "Churo"},
    {.dialogTitle = "Machine", .upgradeKey = "MachineUpgrade", .writtenKey = "TotalshakesBurger", .fixedValue = 2,
     .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite}, .celebratedItem = "Blender"},
    {.dialogTitle = "Burner", .upgradeKey = "BurnerPlaceUpgrade", .writtenKey = "B_or_HOnBurner", .fixedValue = 4,
     .change = {.object = &UP::fryBurner, .showChild = "Burner2"}, .celebratedItem = "Donuts"},
    {.dialogTitle = "Tray", .upgradeKey = "TrayPlaceUpgrade", .writtenKey = "B_or_HOnTray", .fixedValue = 4,
     .change = {.showsExtraTrays = true}, .celebratedItem = "Tray"},
};

// ---- market: bought upgrades put back on the kitchen at set-up, in order ----------

const std::vector<UpgradeAtSetUp> kDonutUpgradesAtSetUp = {
    {.key = "DonutsOnTray", .value = 4, .change = {.showsExtraTrays = true}},
    {.key = "DonutsOnBurner",
     .value = 4,
     .change = {.object = &UP::fryBurner,
                .sprite = &UP::fryBurner_UpgradedSprite,
                .showChild = "LargeBurnerParticles",
                .hideChild = "SmallBurnerParticles"}},
    {.key = "BlenderUpgrade", .value = 1, .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite}},
    {.key = "ShakeUpgrade", .value = 1, .change = {.onShakePlaces = true, .sprite = &UP::Shake_UpgradedSprite}},
};
// The first two rows go by the capacity key and the value 4, the others by the upgrade key and the
// value 1. After a tray purchase "B_or_HOnTray" holds 4, and the next set-up shows the extra trays
// from that. The 4 here and the fixedValue of the purchase belong together: changing only one
// would break the link. The hot dog's sprite goes on the object called sprinkles.
const std::vector<UpgradeAtSetUp> kBurgerUpgradesAtSetUp = {
    {.key = "B_or_HOnTray", .value = 4, .change = {.showsExtraTrays = true}},
    {.key = "B_or_HOnBurner", .value = 4, .change = {.object = &UP::fryBurner, .showChild = "Burner2"}},
    {.key = "MachineUpgrade", .value = 1, .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite}},
    {.key = "PatiUpgrade", .value = 1, .change = {.object = &UP::burger, .sprite = &UP::burger_UpgradedSprite}},
    {.key = "HotDogUpgrade", .value = 1, .change = {.object = &UP::sprinkles, .sprite = &UP::sprinkles_UpgradedSprite}},
};

// ---- panels -----------------------------------------------------------------

const PanelRules kDonutPanels = {.homeFromPause = GS::MainMenuScene, .backIgnoredDuringTutorial = true};
// Leaving from pause goes to the selection scene, which has to be stated because the default is
// the main menu. With the second flag false, the back key also pauses while the tutorial is
// showing.
const PanelRules kBurgerPanels = {.homeFromPause = GS::SelectionScene, .backIgnoredDuringTutorial = false};

// ---- sounds -------------------------------------------------------------------

const SoundRules kDonutSounds = {
    .fryLoopDuringShift = true,
    .playClicks = false,
    .backClicks = false,
    .unlockCelebrationSparkles = false,
    .oneItemRecipeSoundTwice = true,
    .starSoundIsSparkle = true,
    .playsLevelCompleted = false,
    .failCloseClicks = false,
    .marketCrossClicks = true,
    .purchaseSparkles = true,
};
// Each of the ten flags is the reverse of the donut row's, so a change meant for both shops needs
// an edit in both rows. False mostly means silence, but not for starSoundIsSparkle: there it
// selects the coin-collect sound, so the stars are still heard.
const SoundRules kBurgerSounds = {
    .fryLoopDuringShift = false,
    .playClicks = true,
    .backClicks = true,
    .unlockCelebrationSparkles = true,
    .oneItemRecipeSoundTwice = false,
    .starSoundIsSparkle = false,
    .playsLevelCompleted = true,
    .failCloseClicks = true,
    .marketCrossClicks = false,
    .purchaseSparkles = false,
};

// ---- advert requests ----------------------------------------------------------

// The interstitials of the pause and the end panels are asked for in both shops.
const AdvertRequests kDonutAdverts = {
    .hidesBannersAtSetUp = true,
    .briefingShowsRectBanner = true,
    .playHidesRectBanner = true,
    .pauseShowsRectBanner = true,
    .resumeHidesBanners = true,
    .homeHidesRectBanner = true,
    .endPanelsShowRectBanner = true,
    .marketRectBanner = true,
};
// All false, which equals the defaults of AdvertRequests. The flags work in pairs across a shift:
// briefingShowsRectBanner brings the banner up and playHidesRectBanner takes it away. Turning on
// the first without the second would leave the banner up when play starts. The pause flag pairs in
// the same way with the resume and home flags.
const AdvertRequests kBurgerAdverts = {
    .hidesBannersAtSetUp = false,
    .briefingShowsRectBanner = false,
    .playHidesRectBanner = false,
    .pauseShowsRectBanner = false,
    .resumeHidesBanners = false,
    .homeHidesRectBanner = false,
    .endPanelsShowRectBanner = false,
    .marketRectBanner = false,
};

}  // namespace

// The menu's vectors are copied in, so later changes to the group constants do not reach the shop.
// Because it is built during start-up, static initialisers in other source files cannot rely on it
// being filled. The extern declaration in the header gives this const object external linkage;
// without it the name would be private to this source file. The shop is named twice, since the
// kitchen reads only its own rules, and both values must agree.
const ShopRules kDonutShop = {
    .shop = Shop::Donut,
    .name = "donut",
    .state = GS::GamePlayScene,
    .levelComponent = "LevelProperties",
    .progress = kDonutProgress,
    .prices = kDonutPrices,
    .menu = kDonutMenu,
    .kitchen = {.shop = Shop::Donut,
                .places = kDonutPlaces,
                .frying = kDonutFrying,
                .machines = kDonutMachines,
                .taps = kDonutTaps},
    .market = {.upgradeCountKey = "UpgradeCount",
               .items = kDonutMarketItems,
               .purchases = kDonutPurchases,
               .atSetUp = kDonutUpgradesAtSetUp},
    .panels = kDonutPanels,
    .sounds = kDonutSounds,
    .adverts = kDonutAdverts,
};

// The burger groups have the same types as the donut ones, so a donut constant put here by mistake
// would still compile and mix the two shops' keys. A member left out also compiles and falls back
// to its default: without .menu, for example, there would be no unlocks and a null range key. Both
// shops need a value for any new field whose default does not suit them.
const ShopRules kBurgerShop = {
    .shop = Shop::Burger,
    .name = "burger",
    .state = GS::BurgerScene,
    .levelComponent = "LevelPropertiesBurgerScene",
    .progress = kBurgerProgress,
    .prices = kBurgerPrices,
    .menu = kBurgerMenu,
    .kitchen = {.shop = Shop::Burger,
                .places = kBurgerPlaces,
                .frying = kBurgerFrying,
                .machines = kBurgerMachines,
                .taps = kBurgerTaps},
    .market = {.upgradeCountKey = "UpgradeCountBurger",
               .items = kBurgerMarketItems,
               .purchases = kBurgerPurchases,
               .atSetUp = kBurgerUpgradesAtSetUp},
    .panels = kBurgerPanels,
    .sounds = kBurgerSounds,
    .adverts = kBurgerAdverts,
};

}  // namespace snack
