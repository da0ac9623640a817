#include "game/shift/ShopRules.h"
#include "game/frame/StoredKeys.h"

namespace snack {

// Subject by subject, the donut shop's row and then the burger shop's; the
// two shops are put together from them at the end.

namespace {

using GS = GameManager::GameState;
using UP = UpgradeablePieces;
using TC = TrayChildren;

// ---- progress ---------------------------------------------------------------

const ProgressRules kDonutProgress = {
    .tutorialKey = keys::kIsTutorialDonut,
    .level4Raise = {.level = 4, .maxUpgrades = 2, .coins = 10, .key = keys::kLevel4Objective},
    .level8Raise = {.level = 8, .maxUpgrades = 5, .coins = 10, .key = keys::kLevel8Objective},
    .unlockedLevelsKey = keys::kUnlockedLevels,
    .starKeyPrefix = true,
    .opensBurgerShopAtLevel10 = true,
};
const ProgressRules kBurgerProgress = {
    .tutorialKey = keys::kIsTutorialBurger,
    .level4Raise = {.level = 4, .maxUpgrades = 2, .coins = 10, .key = keys::kLevel4ObjectiveBurger},
    .level8Raise = {.level = 8, .maxUpgrades = 5, .coins = 10, .key = keys::kLevel8ObjectiveBurger},
    .unlockedLevelsKey = keys::kUnlockedLevelsBurger,
    .starKeyPrefix = false,
    .opensBurgerShopAtLevel10 = false,
};

// ---- customers ----------------------------------------------------------------

const CustomerRules kDonutCustomers = {
    .patienceStartDelay = 1.7f,
    .patienceStepSeconds = 0.1f,
    .patiencePerStep = 0.0022f,
    .patienceSteps = 455,
    .refillDelay = 4.0f,
    .tipPointsForFullPatience = 50,
};
const CustomerRules kBurgerCustomers = {
    .patienceStartDelay = 1.7f,
    .patienceStepSeconds = 0.1f,
    .patiencePerStep = 0.0022f,
    .patienceSteps = 455,
    .refillDelay = 4.0f,
    .tipPointsForFullPatience = 50,
};

// ---- prices and the menu ------------------------------------------------------

// The burger shop's seventh item picture is never priced: it is only ever hidden.
const PriceRules kDonutPrices = {.pricedItems = 7, .priceKeyIsPrefix = true};
// The suffix form has to agree with the keys the burger purchases write. PriceKey("HotDog") gives
// "HotDogPrice", which is the writtenKey of the hot dog's purchase row; with the prefix form it
// would give "PriceHotDog", a key that no burger purchase writes.
const PriceRules kBurgerPrices = {.pricedItems = 6, .priceKeyIsPrefix = false};

const MenuRules kDonutMenu = {
    .recipeRangeKey = keys::kRecipeRange,
    .unlocks = {{.key = "ItemUnlockStrawberryFlavour", .level = 2, .kitchenObject = &UP::strawberryFlavour},
                {.key = "ItemUnlockMarshmallows", .level = 4, .kitchenObject = &UP::marshallows},
                {.key = "ItemUnlockSprinkles", .level = 6, .kitchenObject = &UP::sprinkles}},
    .growthOrder = {{.key = "ItemUnlockStrawberryFlavour", .level = 2, .kitchenObject = &UP::strawberryFlavour},
                    {.key = "ItemUnlockSprinkles", .level = 6, .kitchenObject = &UP::sprinkles},
                    {.key = "ItemUnlockMarshmallows", .level = 4, .kitchenObject = &UP::marshallows}},
};
const MenuRules kBurgerMenu = {
    .recipeRangeKey = keys::kRecipeRangeBurger,
    .unlocks = {{.key = "ItemUnlockCheese", .level = 2, .kitchenObject = &UP::cheese},
                {.key = "ItemUnlockKetchup", .level = 5, .kitchenObject = &UP::ketchup}},
    .growthOrder = {{.key = "ItemUnlockCheese", .level = 2, .kitchenObject = &UP::cheese},
                    {.key = "ItemUnlockKetchup", .level = 5, .kitchenObject = &UP::ketchup}},
};

// ---- kitchen places -------------------------------------------------------

const PlaceRules kDonutPlaces = {
    .burnerCapacityKey = keys::kDonutsOnBurner,
    .trayCapacityKey = keys::kDonutsOnTray,
    .showsBackTrays = true,
    .traysTakeBuns = false,
    .trayChildrenCleared = 5,
};
const PlaceRules kBurgerPlaces = {
    .burnerCapacityKey = keys::kBOrHOnBurner,
    .trayCapacityKey = keys::kBOrHOnTray,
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
    .firstStepSeconds = 0.1f,
    .cookingStepSeconds = 0.1f,
    .burnStepSeconds = 0.2f,
};
const FryingRules kBurgerFrying = {
    .showsSmallBurnerParticles = false,
    .foodLooksOnChild = true,
    .supplyChoosesFood = true,
    .burnerSmoke = true,
    .cookedLookBeforeSubtract = true,
    .cookedLookThreshold = {0.3f, 0.3f, 0.3f, 0.3f},
    .firstStepSeconds = 0.1f,
    .cookingStepSeconds = 0.1f,
    .burnStepSeconds = 0.2f,
};

// ---- machines -------------------------------------------------------------

const MachineRules kDonutMachines = {
    .totalShakesKey = keys::kTotalshakes,
    .shakeMachineBlinks = true,
    .shakeChildHidden = 0,
    .firstShakeSeconds = 3,
    .firstShakeStopSeconds = 8,
    .blinkSeconds = 0.3f,
    .shakeBarStepSeconds = 0.3f,
    .secondShakeBlinkSeconds = 0.8f,
    .secondShakeStopSeconds = 5,
    .refillBlinkSeconds = 1,
    .refillStopSeconds = 6,
    .shakeRestartSeconds = 0.8f,
    .sideBarStepSeconds = 0.1f,
    .sideRestartSeconds = 0.1f,
};
const MachineRules kBurgerMachines = {
    .totalShakesKey = keys::kTotalshakesBurger,
    .shakeMachineBlinks = false,
    .shakeChildHidden = 3,
    .firstShakeSeconds = 3,
    .firstShakeStopSeconds = 8,
    .blinkSeconds = 0.3f,
    .shakeBarStepSeconds = 0.3f,
    .secondShakeBlinkSeconds = 0.8f,
    .secondShakeStopSeconds = 5,
    .refillBlinkSeconds = 1,
    .refillStopSeconds = 6,
    .shakeRestartSeconds = 0.8f,
    .sideBarStepSeconds = 0.1f,
    .sideRestartSeconds = 0.1f,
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
    {.itemName = "Strawberry",
     .upgradeKey = keys::kStrawberryUpgrade,
     .dialogTitle = "Strawberry",
     .boughtSprite = &UP::strawberryFlavour_UpgradedSprite},
    {.itemName = "Chocolate",
     .upgradeKey = keys::kChocolateUpgrade,
     .dialogTitle = "Chocolate",
     .boughtSprite = &UP::chocolateFlavour_UpgradedSprite},
    {.itemName = "Sprinkles",
     .upgradeKey = keys::kSprinklesUpgrade,
     .dialogTitle = "Sprinkles",
     .boughtSprite = &UP::sprinkles_UpgradedSprite},
    {.itemName = "Marshmallows",
     .upgradeKey = keys::kMarshmallowsUpgrade,
     .dialogTitle = "Marshmallows",
     .boughtSprite = &UP::marshallows_UpgradedSprite},
    {.itemName = "Tray", .upgradeKey = keys::kTrayUpgrade, .dialogTitle = "Tray", .icon = MarketIcon::Tray},
    {.itemName = "Donuts", .upgradeKey = keys::kDonutsUpgrade, .dialogTitle = "Donuts", .icon = MarketIcon::Burner},
    {.itemName = "Blender",
     .upgradeKey = keys::kBlenderUpgrade,
     .dialogTitle = "Blender",
     .icon = MarketIcon::Shake,
     .boughtSprite = &UP::blender_UpgradedSprite},
    {.itemName = "Shake",
     .upgradeKey = keys::kShakeUpgrade,
     .dialogTitle = "Shake",
     .boughtSprite = &UP::Shake_UpgradedSprite},
    {.itemName = "Churo", .upgradeKey = keys::kChuroUpgrade, .dialogTitle = "Churo"},
    {.itemName = "DonutsPrice", .upgradeKey = keys::kDonutsPriceUpgrade, .dialogTitle = "DonutsPrice"},
};
// The burger market reuses the donut market's item objects: "Chocolate" sells
// the ketchup, "Sprinkles" the hot dog, "Shake" the drink, "Churo" the fries
// and "DonutsPrice" the burger.
const std::vector<MarketItemRule> kBurgerMarketItems = {
    {.itemName = "Cheese",
     .upgradeKey = keys::kCheeseMarketUpgrade,
     .dialogTitle = "Cheese",
     .boughtSprite = &UP::Cheese_UpgradedSprite},
    {.itemName = "Chocolate",
     .upgradeKey = keys::kKetchupMarketUpgrade,
     .dialogTitle = "Ketchup",
     .boughtSprite = &UP::chocolateFlavour_UpgradedSprite},
    {.itemName = "Sprinkles",
     .upgradeKey = keys::kHotDogUpgrade,
     .dialogTitle = "HotDog",
     .boughtSprite = &UP::sprinkles_UpgradedSprite},
    {.itemName = "Tray", .upgradeKey = keys::kTrayPlaceUpgrade, .dialogTitle = "Tray", .icon = MarketIcon::Tray},
    {.itemName = "Donuts",
     .upgradeKey = keys::kBurnerPlaceUpgrade,
     .dialogTitle = "Burner",
     .icon = MarketIcon::Burner},
    {.itemName = "Blender",
     .upgradeKey = keys::kMachineUpgrade,
     .dialogTitle = "Machine",
     .icon = MarketIcon::Shake,
     .boughtSprite = &UP::blender_UpgradedSprite},
    {.itemName = "Shake", .upgradeKey = keys::kCokeUpgrade, .dialogTitle = "Coke"},
    {.itemName = "Churo", .upgradeKey = keys::kChipsUpgrade, .dialogTitle = "Fries"},
    {.itemName = "DonutsPrice",
     .upgradeKey = keys::kPatiUpgrade,
     .dialogTitle = "Burger",
     .boughtSprite = &UP::burger_UpgradedSprite},
};

// ---- market: what each purchase writes and changes ------------------------------

const std::vector<UpgradePurchase> kDonutPurchases = {
    {.dialogTitle = "Strawberry",
     .upgradeKey = keys::kStrawberryUpgrade,
     .writtenKey = keys::kPriceWithStrawberry,
     .baseKey = keys::kPriceDonut,
     .change = {.object = &UP::strawberryFlavour, .sprite = &UP::strawberryFlavour_UpgradedSprite},
     .celebratedItem = "Strawberry"},
    {.dialogTitle = "Chocolate",
     .upgradeKey = keys::kChocolateUpgrade,
     .writtenKey = keys::kPriceWithChocolate,
     .baseKey = keys::kPriceDonut,
     .change = {.object = &UP::chocolateFlavour, .sprite = &UP::chocolateFlavour_UpgradedSprite},
     .celebratedItem = "Chocolate"},
    {.dialogTitle = "Sprinkles",
     .upgradeKey = keys::kSprinklesUpgrade,
     .writtenKey = keys::kPriceWithSprinkles,
     .baseKey = keys::kPriceWithChocolate,
     .celebratedItem = "Sprinkles"},
    {.dialogTitle = "Marshmallows",
     .upgradeKey = keys::kMarshmallowsUpgrade,
     .writtenKey = keys::kPriceWithMarshallows,
     .baseKey = keys::kPriceWithStrawberry,
     .celebratedItem = "Marshmallows"},
    {.dialogTitle = "DonutsPrice",
     .upgradeKey = keys::kDonutsPriceUpgrade,
     .writtenKey = keys::kPriceDonut,
     .celebratedItem = "DonutsPrice"},
    {.dialogTitle = "Shake",
     .upgradeKey = keys::kShakeUpgrade,
     .writtenKey = keys::kPriceDrink,
     .change = {.onShakePlaces = true, .sprite = &UP::Shake_UpgradedSprite},
     .celebratedItem = "Shake"},
    {.dialogTitle = "Churo",
     .upgradeKey = keys::kChuroUpgrade,
     .writtenKey = keys::kPriceChuro,
     .celebratedItem = "Churo"},
    {.dialogTitle = "Blender",
     .upgradeKey = keys::kBlenderUpgrade,
     .writtenKey = keys::kTotalshakes,
     .fixedValue = 2,
     .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite},
     .celebratedItem = "Blender"},
    {.dialogTitle = "Donuts",
     .upgradeKey = keys::kDonutsUpgrade,
     .writtenKey = keys::kDonutsOnBurner,
     .fixedValue = 4,
     .change = {.object = &UP::fryBurner, .sprite = &UP::fryBurner_UpgradedSprite},
     .celebratedItem = "Donuts"},
    {.dialogTitle = "Tray",
     .upgradeKey = keys::kTrayUpgrade,
     .writtenKey = keys::kDonutsOnTray,
     .fixedValue = 4,
     .change = {.showsExtraTrays = true},
     .celebratedItem = "Tray"},
};
const std::vector<UpgradePurchase> kBurgerPurchases = {
    {.dialogTitle = "Cheese",
     .upgradeKey = keys::kCheeseMarketUpgrade,
     .writtenKey = keys::kWithCheesePrice,
     .baseKey = keys::kDonutPrice,
     .change = {.object = &UP::cheese, .sprite = &UP::Cheese_UpgradedSprite},
     .celebratedItem = "Cheese"},
    {.dialogTitle = "Ketchup",
     .upgradeKey = keys::kKetchupMarketUpgrade,
     .writtenKey = keys::kWithKetchupPrice,
     .baseKey = keys::kDonutPrice,
     .change = {.object = &UP::chocolateFlavour, .sprite = &UP::chocolateFlavour_UpgradedSprite},
     .celebratedItem = "Chocolate"},
    {.dialogTitle = "HotDog",
     .upgradeKey = keys::kHotDogUpgrade,
     .writtenKey = keys::kHotDogPrice,
     .celebratedItem = "Sprinkles"},
    {.dialogTitle = "Burger",
     .upgradeKey = keys::kPatiUpgrade,
     .writtenKey = keys::kDonutPrice,
     .change = {.object = &UP::burger, .sprite = &UP::burger_UpgradedSprite},
     .celebratedItem = "DonutsPrice"},
    {.dialogTitle = "Coke",
     .upgradeKey = keys::kCokeUpgrade,
     .writtenKey = keys::kDrinkPrice,
     .celebratedItem = "Shake"},
    {.dialogTitle = "Fries",
     .upgradeKey = keys::kChipsUpgrade,
     .writtenKey = keys::kChuroPrice,
     .celebratedItem = "Churo"},
    {.dialogTitle = "Machine",
     .upgradeKey = keys::kMachineUpgrade,
     .writtenKey = keys::kTotalshakesBurger,
     .fixedValue = 2,
     .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite},
     .celebratedItem = "Blender"},
    {.dialogTitle = "Burner",
     .upgradeKey = keys::kBurnerPlaceUpgrade,
     .writtenKey = keys::kBOrHOnBurner,
     .fixedValue = 4,
     .change = {.object = &UP::fryBurner, .showChild = "Burner2"},
     .celebratedItem = "Donuts"},
    {.dialogTitle = "Tray",
     .upgradeKey = keys::kTrayPlaceUpgrade,
     .writtenKey = keys::kBOrHOnTray,
     .fixedValue = 4,
     .change = {.showsExtraTrays = true},
     .celebratedItem = "Tray"},
};

// ---- market: bought upgrades put back on the kitchen at set-up, in order ----------

const std::vector<UpgradeAtSetUp> kDonutUpgradesAtSetUp = {
    {.key = keys::kDonutsOnTray, .value = 4, .change = {.showsExtraTrays = true}},
    {.key = keys::kDonutsOnBurner,
     .value = 4,
     .change = {.object = &UP::fryBurner,
                .sprite = &UP::fryBurner_UpgradedSprite,
                .showChild = "LargeBurnerParticles",
                .hideChild = "SmallBurnerParticles"}},
    {.key = keys::kBlenderUpgrade,
     .value = 1,
     .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite}},
    {.key = keys::kShakeUpgrade, .value = 1, .change = {.onShakePlaces = true, .sprite = &UP::Shake_UpgradedSprite}},
};
const std::vector<UpgradeAtSetUp> kBurgerUpgradesAtSetUp = {
    {.key = keys::kBOrHOnTray, .value = 4, .change = {.showsExtraTrays = true}},
    {.key = keys::kBOrHOnBurner, .value = 4, .change = {.object = &UP::fryBurner, .showChild = "Burner2"}},
    {.key = keys::kMachineUpgrade,
     .value = 1,
     .change = {.object = &UP::blender, .sprite = &UP::blender_UpgradedSprite}},
    {.key = keys::kPatiUpgrade, .value = 1, .change = {.object = &UP::burger, .sprite = &UP::burger_UpgradedSprite}},
    {.key = keys::kHotDogUpgrade,
     .value = 1,
     .change = {.object = &UP::sprinkles, .sprite = &UP::sprinkles_UpgradedSprite}},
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

const ShopRules kDonutShop = {
    .shop = Shop::Donut,
    .name = "donut",
    .state = GS::GamePlayScene,
    .levelComponent = "LevelProperties",
    .progress = kDonutProgress,
    .customers = kDonutCustomers,
    .prices = kDonutPrices,
    .menu = kDonutMenu,
    .kitchen = {.shop = Shop::Donut,
                .places = kDonutPlaces,
                .frying = kDonutFrying,
                .machines = kDonutMachines,
                .taps = kDonutTaps},
    .market = {.upgradeCountKey = keys::kUpgradeCount,
               .items = kDonutMarketItems,
               .purchases = kDonutPurchases,
               .atSetUp = kDonutUpgradesAtSetUp},
    .panels = kDonutPanels,
    .sounds = kDonutSounds,
    .adverts = kDonutAdverts,
};

const ShopRules kBurgerShop = {
    .shop = Shop::Burger,
    .name = "burger",
    .state = GS::BurgerScene,
    .levelComponent = "LevelPropertiesBurgerScene",
    .progress = kBurgerProgress,
    .customers = kBurgerCustomers,
    .prices = kBurgerPrices,
    .menu = kBurgerMenu,
    .kitchen = {.shop = Shop::Burger,
                .places = kBurgerPlaces,
                .frying = kBurgerFrying,
                .machines = kBurgerMachines,
                .taps = kBurgerTaps},
    .market = {.upgradeCountKey = keys::kUpgradeCountBurger,
               .items = kBurgerMarketItems,
               .purchases = kBurgerPurchases,
               .atSetUp = kBurgerUpgradesAtSetUp},
    .panels = kBurgerPanels,
    .sounds = kBurgerSounds,
    .adverts = kBurgerAdverts,
};

}  // namespace snack
