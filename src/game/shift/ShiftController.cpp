#include "game/shift/ShiftController.h"

#include "game/frame/SoundManager.h"

namespace snack {

namespace {

// The controllers of the running shifts, one per shop, per engine.
struct RunningShifts {
  // Awake overwrites its shop's entry, so a newer shift of the same shop replaces the older one.
  // ShiftSetUp::OnScreenGone relies on this to tell whether the shift going away is still the
  // recorded one.
  Ref<ShiftController> donut;
  Ref<ShiftController> burger;
};

// The six recipe places of a window, as the recipe display fields name them.
const char* const kPlaceNames[6] = {"TypeFirst_FirstItem", "TypeSecond_FirstItem", "TypeSecond_SecondItem",
                                    "TypeThird_FirstItem", "TypeThird_SecondItem", "TypeThird_ThirdItem"};

}  // namespace

// Each part gets the groups of scene fields it works on and the parts it
// calls; the controller is every group at once.
ShiftController::ShiftController(const ShopRules& r)
    : rules(r),
      setUp({.host = *this,
             .rules = r,
             .panels = *this,
             .labels = *this,
             .counters = *this,
             .progress = *this,
             .recipeParts = *this,
             .windowParts = *this,
             .pieces = *this,
             .places = *this,
             .machineParts = *this,
             .marketPanels = *this,
             .windows = windows,
             .recipes = recipes,
             .kitchen = kitchen,
             .market = market}),
      windows({.host = *this,
               .rules = r.customers,
               .windowParts = *this,
               .labels = *this,
               .counters = *this,
               .recipes = recipes,
               .levelEnd = levelEnd}),
      recipes(
          {.host = *this, .rules = r, .recipeParts = *this, .windowParts = *this, .labels = *this, .counters = *this}),
      serving({.host = *this,
               .rules = r,
               .recipeParts = *this,
               .windowParts = *this,
               .labels = *this,
               .progress = *this,
               .handled = handled,
               .windows = windows,
               .kitchen = kitchen}),
      levelEnd({.host = *this,
                .rules = r,
                .panels = *this,
                .labels = *this,
                .counters = *this,
                .progress = *this,
                .windowParts = *this,
                .windows = windows,
                .kitchen = kitchen,
                .market = market}),
      kitchen({.host = *this,
               .rules = r.kitchen,
               .places = *this,
               .looks = *this,
               .machineParts = *this,
               .dustbinAnim = dustbinAnim,
               .handled = handled,
               .counter = serving}),
      market({.host = *this,
              .rules = r.market,
              .panels = *this,
              .pieces = *this,
              .places = *this,
              .machineParts = *this,
              .rectBannerWhileOpen = r.adverts.marketRectBanner,
              .crossClicks = r.sounds.marketCrossClicks,
              .purchaseSparkles = r.sounds.purchaseSparkles}) {}

ShiftController::~ShiftController() = default;

// The strings are the names the scene uses to set these fields, so they must stay as they are,
// letter by letter, even when the C++ member is renamed. Fields registered here exist in both
// shops, because Gameplay and BurgerScene each take this type as their base.
void ShiftController::Describe(TypeBuilder<ShiftController>& b) {
  using C = ShiftController;
  b.Base<BaseMenu>();
  b.Field("tutorial", &C::tutorial);
  b.Field("ChipsMachine", &C::ChipsMachine);
  b.Field("inLevelServedCustomers", &C::inLevelServedCustomers);
  b.Field("rewardedBtnName", &C::rewardedBtnName);
  b.Field("difficultyLevel", &C::difficultyLevel);
  b.Field("total", &C::total);
  b.Field("recipeoff", &C::recipeoff);
  b.Field("recipeoffTwo_C1", &C::recipeoffTwo_C1);
  b.Field("recipeoffTwo_C2", &C::recipeoffTwo_C2);
  b.Field("recipeoffThree_C1", &C::recipeoffThree_C1);
  b.Field("recipeoffThree_C2", &C::recipeoffThree_C2);
  b.Field("recipeoffThree_C3", &C::recipeoffThree_C3);
  b.Field("isExtraCustomer", &C::isExtraCustomer);
  b.Field("typeOne_FirstItemSelected", &C::typeOne_FirstItemSelected);
  b.Field("typeTwo_FirstItemSelected", &C::typeTwo_FirstItemSelected);
  b.Field("typeTwo_SecondItemSelected", &C::typeTwo_SecondItemSelected);
  b.Field("typeThree_FirstItemSelected", &C::typeThree_FirstItemSelected);
  b.Field("typeThree_SecondItemSelected", &C::typeThree_SecondItemSelected);
  b.Field("typeThree_ThirdItemSelected", &C::typeThree_ThirdItemSelected);
  b.Field("customerTurn", &C::customerTurn);
  // Index 0 becomes "characterOne" and index 5 "characterSix", each bound to one element of the
  // characters array. The getter captures i by value because it is called after the loop has
  // ended.
  for (int i = 0; i < 6; ++i)
    b.FieldBy<std::vector<Sprite>>(std::string("character") + kNumberWords[static_cast<size_t>(i)],
                                   [i](C& c) -> std::vector<Sprite>& { return c.characters[static_cast<size_t>(i)]; });
  // Gives 18 names, three windows by six places: w = 0, p = 0 is "c_One_TypeFirst_FirstItem" and w
  // = 2, p = 5 is "c_Three_TypeThird_ThirdItem". The order of kPlaceNames must match the second
  // index of recipeDisplays, or pictures would land in the wrong place.
  for (int w = 0; w < 3; ++w)
    for (int p = 0; p < 6; ++p)
      b.FieldBy<Ref<SceneObject>>(std::string("c_") + kNumberWords[static_cast<size_t>(w)] + "_" + kPlaceNames[p],
                                  [w, p](C& c) -> Ref<SceneObject>& {
                                    return c.recipeDisplays[static_cast<size_t>(w)][static_cast<size_t>(p)];
                                  });
  // The bars and cooking sprites here serve both shops; BurgerScene adds separate hot dog sprites
  // in its own Describe.
  b.Field("burnedProgressBar", &C::burnedProgressBar);
  b.Field("normalProgressBar", &C::normalProgressBar);
  b.Field("burnedSprite", &C::burnedSprite);
  b.Field("normalSprite", &C::normalSprite);
  b.Field("uncookedSprite", &C::uncookedSprite);
  // One turn binds the three fields of one place number: k = 0 ties "DonutOne", "DonutOnTrayOne"
  // and "burnedDonutOne" to element 0 of burners, trays and burnedDonut. The burger shop inherits
  // these names too, so its scene also says "Donut" for them.
  for (int i = 0; i < 4; ++i) {
    size_t k = static_cast<size_t>(i);
    b.FieldBy<Ref<SceneObject>>(std::string("Donut") + kNumberWords[k],
                                [k](C& c) -> Ref<SceneObject>& { return c.burners[k]; });
    b.FieldBy<Ref<SceneObject>>(std::string("DonutOnTray") + kNumberWords[k],
                                [k](C& c) -> Ref<SceneObject>& { return c.trays[k]; });
    b.FieldBy<bool>(std::string("burnedDonut") + kNumberWords[k], [k](C& c) -> bool& { return c.burnedDonut[k]; });
  }
  b.Field("blenderImage", &C::blenderImage);
  b.Field("iceCreamShake", &C::iceCreamShake);
  b.Field("chocos", &C::chocos);
  b.Field("rightCustomerTimer", &C::rightCustomerTimer);
  b.Field("middleCustomerTimer", &C::middleCustomerTimer);
  b.Field("leftCustomerTimer", &C::leftCustomerTimer);
  b.Field("customers", &C::customers);
  b.Field("rightWindowRecipe", &C::rightWindowRecipe);
  b.Field("middleWindowRecipe", &C::middleWindowRecipe);
  b.Field("leftWindowRecipe", &C::leftWindowRecipe);
  b.Field("randomCustomersNumbers", &C::randomCustomersNumbers);
  b.Field("totalCustomers", &C::totalCustomers);
  b.Field("customersServed", &C::customersServed);
  b.Field("targetCoins", &C::targetCoins);
  b.Field("targetCoinsForStars", &C::targetCoinsForStars);
  b.Field("EarnedCoins", &C::EarnedCoins);
  b.Field("levelProgressBar", &C::levelProgressBar);
  b.Field("levelProgressBarValue", &C::levelProgressBarValue);
  b.Field("starOne", &C::starOne);
  b.Field("starTwo", &C::starTwo);
  b.Field("starThree", &C::starThree);
  b.Field("dustbinAnim", &C::dustbinAnim);
  b.Field("customerWindowName", &C::customerWindowName);
  b.Field("windowsCounter", &C::windowsCounter);
  b.Field("tipCalc", &C::tipCalc);
  b.Field("tipTotalSum", &C::tipTotalSum);
  b.Field("BlackBG", &C::BlackBG);
  b.Field("levelFail", &C::levelFail);
  b.Field("levelPass", &C::levelPass);
  b.Field("briefing", &C::briefing);
  b.Field("pauseDialog", &C::pauseDialog);
  b.Field("RateUsDialog", &C::RateUsDialog);
  // This is the market's panel, a scene object; the part that runs the market is the member
  // market, which is not a scene field.
  b.Field("Market", &C::Market);
  b.Field("upgradeDialog", &C::upgradeDialog);
  b.Field("levelFailExtraCustomerDialog", &C::levelFailExtraCustomerDialog);
  b.Field("levelFail_EarnedCoins", &C::levelFail_EarnedCoins);
  b.Field("levelFail_TargetCoins", &C::levelFail_TargetCoins);
  b.Field("levelFail_GoalEarnedCoins", &C::levelFail_GoalEarnedCoins);
  b.Field("levelPass_EarnedCoins", &C::levelPass_EarnedCoins);
  b.Field("levelPass_Star1", &C::levelPass_Star1);
  b.Field("levelPass_Star2", &C::levelPass_Star2);
  b.Field("levelPass_Star3", &C::levelPass_Star3);
  b.Field("rewardCoins", &C::rewardCoins);
  b.Field("levelNumber", &C::levelNumber);
  b.Field("tag", &C::tag);
  b.Field("beforeValue", &C::beforeValue);
  b.Field("afterValue", &C::afterValue);
  b.Field("briefing_TargetCoins", &C::briefing_TargetCoins);
  b.Field("itemPrice", &C::itemPrice);
  b.Field("upgradeBlackBG", &C::upgradeBlackBG);
  b.Field("chocolateFlavour_UpgradedSprite", &C::chocolateFlavour_UpgradedSprite);
  b.Field("sprinkles_UpgradedSprite", &C::sprinkles_UpgradedSprite);
  b.Field("blender_UpgradedSprite", &C::blender_UpgradedSprite);
  b.Field("chocolateFlavour", &C::chocolateFlavour);
  b.Field("sprinkles", &C::sprinkles);
  b.Field("blender", &C::blender);
  // The burner object is shared by both shops, while its upgraded sprite is registered by the
  // donut shop alone.
  b.Field("fryBurner", &C::fryBurner);
  b.Field("pauseCount", &C::pauseCount);

  // From here on the parts add their operations to the same type, so a name such as "OnPlay" is
  // looked up on the controller and forwarded to the part. Names must therefore not clash between
  // parts.
  ShiftSetUp::Register(b);
  CustomerWindows::Register(b);
  RecipeBook::Register(b);
  Serving::Register(b);
  LevelEnd::Register(b);
  // The kitchen and the market are given a function that finds the part inside the controller, so
  // their registration need not know the controller's members. ShiftSetUp::Register, by contrast,
  // names c.setUp itself.
  Kitchen::Register(b, [](C& c) -> Kitchen& { return c.kitchen; });
  // The namespace is spelled out because inside this class plain Market means the panel field, not
  // the type.
  snack::Market::Register(b, [](C& c) -> snack::Market& { return c.market; });
}

// Registers what only the donut shop's scene has, and binds shared members under that scene's own
// names: sideMachine is "MachineChoco" here and "ChipsMachineOrignal" in the burger shop.
void Gameplay::Describe(TypeBuilder<Gameplay>& b) {
  using C = Gameplay;
  b.Base<ShiftController>();
  b.Field("BackTrays", &C::BackTrays);
  b.Field("MachineChoco", &C::sideMachine);
  b.Field("machineNormal", &C::sideMachineClosed);
  b.Field("machineOpen", &C::sideMachineOpen);
  b.Field("strawberryFlavour_UpgradedSprite", &C::strawberryFlavour_UpgradedSprite);
  b.Field("marshallows_UpgradedSprite", &C::marshallows_UpgradedSprite);
  b.Field("Shake_UpgradedSprite", &C::Shake_UpgradedSprite);
  b.Field("fryBurner_UpgradedSprite", &C::fryBurner_UpgradedSprite);
  b.Field("strawberryFlavour", &C::strawberryFlavour);
  b.Field("marshallows", &C::marshallows);
  b.Field("Shake", &C::Shake);
  // The same member is "Mybool" in the burger shop. The two spellings differ only in one capital,
  // and each scene needs its own, so they can't be merged into the base registration.
  b.Field("MyBool", &C::handled);
}

// Adds the burger shop's own fields, among them a burger flag and a hot dog flag for each of four
// places, with k = 0 giving "isBurgerPlacedOne" and "isHotDogPlacedOne".
void BurgerScene::Describe(TypeBuilder<BurgerScene>& b) {
  using C = BurgerScene;
  b.Base<ShiftController>();
  b.Field("iceCreamOn", &C::iceCreamOn);
  b.Field("burnedSpriteHotDog", &C::burnedSpriteHotDog);
  b.Field("normalSpriteHotDog", &C::normalSpriteHotDog);
  for (int i = 0; i < 4; ++i) {
    size_t k = static_cast<size_t>(i);
    b.FieldBy<bool>(std::string("isBurgerPlaced") + kNumberWords[k],
                    [k](C& c) -> bool& { return c.isBurgerPlaced[k]; });
    b.FieldBy<bool>(std::string("isHotDogPlaced") + kNumberWords[k],
                    [k](C& c) -> bool& { return c.isHotDogPlaced[k]; });
  }
  b.Field("ChipsMachineOrignal", &C::sideMachine);
  b.Field("closedMachine", &C::sideMachineClosed);
  b.Field("openMachine", &C::sideMachineOpen);
  b.Field("Cheese_UpgradedSprite", &C::Cheese_UpgradedSprite);
  b.Field("burger_UpgradedSprite", &C::burger_UpgradedSprite);
  b.Field("burger", &C::burger);
  b.Field("cheese", &C::cheese);
  b.Field("ketchup", &C::ketchup);
  b.Field("Mybool", &C::handled);
}

// Gives null until a shift of that shop has awoken in this engine. The entry says which controller
// awoke last, not that its screen is showing, so a caller that needs a visible shift must check
// that as LiveShift does.
ShiftController* ShiftController::Running(Engine& engine, Shop shop) {
  auto& running = engine.Local<RunningShifts>();
  return (shop == Shop::Donut ? running.donut : running.burger).get();
}

// Without a GameManager the donut shop is assumed. The flag is switched by ShiftSetUp::SetUp, so
// between Awake and Start of a new shift this can still answer for the shop played before.
ShiftController* ShiftController::Current(Engine& engine) {
  GameManager* gm = GameManager::Instance(engine);
  return Running(engine, gm && gm->isBurgerSceneOn ? Shop::Burger : Shop::Donut);
}

// One finder goes through the parts in turn and gathers their complaints, so a single text lists
// everything missing instead of stopping at the first. A part that starts looking up children by
// name has to be added here.
std::string ShiftController::FindChildren() {
  ChildFinder find;
  setUp.FindChildren(find);
  windows.FindChildren(find);
  serving.FindChildren(find);
  kitchen.FindChildren(find);
  market.FindChildren(find);
  return find.Problems();
}

// Returns the problem text to the loader instead of logging it, since a text that isn't empty
// stops the load.
std::string ShiftController::OnSceneBuilt() { return FindChildren(); }

// Recording comes before the child lookup, so the controller counts as running even when children
// are missing; that case is logged and the shift carries on.
void ShiftController::Awake() {
  auto& running = engine().Local<RunningShifts>();
  (rules.shop == Shop::Donut ? running.donut : running.burger) = this;
  kitchen.MarkRunning();
  // A screen made from a loaded template has every child the load checked;
  // a screen put together by hand is told here what it lacks.
  const std::string missing = FindChildren();
  if (!missing.empty()) engine().log.Error(Owner().Path() + ": " + Type().name + ": " + missing);
}

// Must follow Awake, because the set-up writes to labels that FindChildren has looked up.
void ShiftController::Start() { setUp.SetUp(); }

// OnScreenGone compares the running record with this controller, so the entry must still be in
// place when this is called.
void ShiftController::OnDestroy() { setUp.OnScreenGone(); }

void ShiftController::OnBackBtnPress() { setUp.OnBackBtnPress(); }

void ShiftController::OnStartBtnPress() { setUp.OnStartBtnPress(); }

}  // namespace snack
