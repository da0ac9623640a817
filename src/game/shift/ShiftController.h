#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/frame/BaseMenu.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/Dustbin.h"
#include "game/kitchen/Fryer.h"
#include "game/kitchen/Machines.h"
#include "game/kitchen/TapRouter.h"
#include "game/kitchen/Toppings.h"
#include "game/market/Market.h"
#include "game/shift/CustomerWindows.h"
#include "game/shift/LevelEnd.h"
#include "game/shift/RecipeBook.h"
#include "game/shift/Serving.h"
#include "game/shift/ShiftSetUp.h"
#include "game/shift/ShopRules.h"

namespace snack {

// The controller of one restaurant shift, the screen of the donut shop
// (Gameplay) or the burger shop (BurgerScene). A fresh instance is made each
// time the screen is shown; its start runs the whole set-up of the shift,
// and everything the shift schedules dies with it.
//
// The two shops share this one class. Their differences live in the
// ShopRules table (ShopRules.cpp); Gameplay and BurgerScene only choose their
// row and register the few fields whose names differ.
//
// The shift's work is split by subject into parts that this controller
// owns: customer windows, recipes, serving, level end, tap routing, frying,
// toppings, machines, the dustbin and the market. Each part registers its
// operations on the controller under the names scheduled calls and scene
// controls use.
class ShiftController : public BaseMenu {
 public:
  using GameState = GameManager::GameState;
  static void Describe(TypeBuilder<ShiftController>& b);

  explicit ShiftController(const ShopRules& rules);
  ~ShiftController() override;

  const ShopRules& rules;

  // The controller of the running shift of this shop, or none.
  static ShiftController* Running(Engine& engine, Shop shop);
  // The running shift of whichever shop GameManager says is on.
  static ShiftController* Current(Engine& engine);

  // ---- fields set in the scene (names as registered) -----------------------
  Ref<SceneObject> tutorial;
  Ref<SceneObject> ChipsMachine;  // side machine's progress bar (a fill image)
  int32_t inLevelServedCustomers = 0;  // customers of the level minus those who left unserved
  std::string rewardedBtnName;
  std::vector<Ref<SceneObject>> BackTrays;  // donut shop: extra tray pictures behind the fryer
  int32_t difficultyLevel = 35;  // tip allowance per customer in the star target
  int32_t total = 0;             // shake machine's count (donut: made minus served)
  bool iceCreamOn = false;
  Ref<SceneObject> recipeoff;
  Ref<SceneObject> recipeoffTwo_C1;
  Ref<SceneObject> recipeoffTwo_C2;
  Ref<SceneObject> recipeoffThree_C1;
  Ref<SceneObject> recipeoffThree_C2;
  Ref<SceneObject> recipeoffThree_C3;
  bool isExtraCustomer = false;  // the rewarded extra customer has been granted

  // Item choices of every customer of the level, one element per customer.
  std::vector<int32_t> typeOne_FirstItemSelected;
  std::vector<int32_t> typeTwo_FirstItemSelected;
  std::vector<int32_t> typeTwo_SecondItemSelected;
  std::vector<int32_t> typeThree_FirstItemSelected;
  std::vector<int32_t> typeThree_SecondItemSelected;
  std::vector<int32_t> typeThree_ThirdItemSelected;

  int32_t customerTurn = 0;  // which of the six characters comes next
  // characterOne ... characterSix: element 0 the body, 1..3 the face frames.
  std::array<std::vector<Sprite>, 6> characters;

  // Recipe displays: [window Right/Middle/Left][place], places in the order
  // typeOne_First, typeTwo_First, typeTwo_Second, typeThree_First,
  // typeThree_Second, typeThree_Third ("c_One_TypeFirst_FirstItem" ...).
  std::array<std::array<Ref<SceneObject>, 6>, 3> recipeDisplays;

  // Frying pictures.
  Sprite burnedProgressBar;
  Sprite normalProgressBar;
  Sprite burnedSprite;
  Sprite normalSprite;
  Sprite uncookedSprite;
  Sprite burnedSpriteHotDog;  // burger shop
  Sprite normalSpriteHotDog;  // burger shop

  // Burner slots "DonutOne".."DonutFour" and tray slots "DonutOnTrayOne".."Four".
  std::array<Ref<SceneObject>, 4> burners;
  std::array<Ref<SceneObject>, 4> trays;
  std::array<bool, 4> burnedDonut{};      // burnedDonutOne..Four
  std::array<bool, 4> isBurgerPlaced{};   // burger shop: tray slot holds a burger bun
  std::array<bool, 4> isHotDogPlaced{};   // burger shop: tray slot holds a hot-dog bun

  // Drinks and side items.
  Ref<SceneObject> blenderImage;  // donut: the blinking blender picture; burger: the machine's fill bar
  std::vector<Ref<SceneObject>> iceCreamShake;  // the two shake places
  std::vector<Ref<SceneObject>> chocos;         // side-machine products; element 0 is used
  Ref<SceneObject> sideMachine;  // "MachineChoco" (donut) / "ChipsMachineOrignal" (burger)
  Sprite sideMachineClosed;      // "machineNormal" / "closedMachine"
  Sprite sideMachineOpen;        // "machineOpen" / "openMachine"

  // Customer windows.
  Ref<SceneObject> rightCustomerTimer;
  Ref<SceneObject> middleCustomerTimer;
  Ref<SceneObject> leftCustomerTimer;
  std::vector<Ref<SceneObject>> customers;  // slots Right, Middle, Left
  Ref<SceneObject> rightWindowRecipe;
  Ref<SceneObject> middleWindowRecipe;
  Ref<SceneObject> leftWindowRecipe;
  std::vector<int32_t> randomCustomersNumbers;

  // Labels that hold numbers as decimal text.
  Ref<Text> totalCustomers;
  Ref<Text> customersServed;  // customers who have arrived so far
  Ref<Text> targetCoins;
  Ref<Text> targetCoinsForStars;
  Ref<Text> EarnedCoins;

  Ref<SceneObject> levelProgressBar;  // a fill image
  float levelProgressBarValue = 0;    // bar increment of the last payment
  Ref<SceneObject> starOne;
  Ref<SceneObject> starTwo;
  Ref<SceneObject> starThree;
  Ref<SpriteAnimator> dustbinAnim;
  std::string customerWindowName;  // window being filled: "Right", "Middle", "Left"
  int32_t windowsCounter = 0;      // window being filled: 0 Right, 1 Middle, 2 Left
  float tipCalc = 0;               // patience fill of the customer paid last
  int32_t tipTotalSum = 0;

  // Panels.
  Ref<SceneObject> BlackBG;
  Ref<SceneObject> levelFail;
  Ref<SceneObject> levelPass;
  Ref<SceneObject> briefing;
  Ref<SceneObject> pauseDialog;
  Ref<SceneObject> RateUsDialog;
  Ref<SceneObject> Market;
  Ref<SceneObject> upgradeDialog;
  Ref<SceneObject> levelFailExtraCustomerDialog;
  Ref<Text> levelFail_EarnedCoins;
  Ref<Text> levelFail_TargetCoins;
  Ref<Text> levelFail_GoalEarnedCoins;
  Ref<Text> levelPass_EarnedCoins;
  Ref<SceneObject> levelPass_Star1;
  Ref<SceneObject> levelPass_Star2;
  Ref<SceneObject> levelPass_Star3;
  Ref<Text> rewardCoins;  // tip coins of the shift
  Ref<Text> levelNumber;
  Ref<Text> tag;
  Ref<Text> beforeValue;
  Ref<Text> afterValue;
  Ref<Text> briefing_TargetCoins;
  Ref<Text> itemPrice;  // price in the upgrade dialog

  // Market and upgradeable kitchen objects.
  Ref<SceneObject> upgradeBlackBG;
  Sprite strawberryFlavour_UpgradedSprite;
  Sprite chocolateFlavour_UpgradedSprite;
  Sprite sprinkles_UpgradedSprite;
  Sprite marshallows_UpgradedSprite;
  Sprite blender_UpgradedSprite;
  Sprite Shake_UpgradedSprite;
  Sprite fryBurner_UpgradedSprite;
  Sprite Cheese_UpgradedSprite;
  Sprite burger_UpgradedSprite;
  Ref<SceneObject> chocolateFlavour;
  Ref<SceneObject> strawberryFlavour;
  Ref<SceneObject> sprinkles;
  Ref<SceneObject> marshallows;
  Ref<SceneObject> blender;
  Ref<SceneObject> fryBurner;
  Ref<SceneObject> Shake;
  Ref<SceneObject> burger;
  Ref<SceneObject> cheese;
  Ref<SceneObject> ketchup;

  int32_t pauseCount = 0;
  bool handled = false;  // the current tap was consumed: "MyBool" (donut) / "Mybool" (burger)

  // ---- the parts of the shift --------------------------------------------
  ShiftSetUp setUp;
  CustomerWindows windows;
  RecipeBook recipes;
  Serving serving;
  LevelEnd levelEnd;
  TapRouter router;
  Fryer fryer;
  Toppings toppings;
  Machines machines;
  Dustbin dustbin;
  snack::Market market;  // qualified: the field Market is the market's panel

  // ---- engine hooks (they hand over to ShiftSetUp) -------------------------
  void Awake() override;     // records this controller as the running one
  void Start() override;     // the set-up of the shift
  void OnDestroy() override; // the screen goes away by any path
  void OnBackBtnPress() override;

  // ---- helpers shared by the parts -------------------------------------------
  // GameManager of the running game.
  GameManager& gm() const;
  class SoundManager* sound() const;
};

// The donut shop's shift controller.
class Gameplay : public ShiftController {
 public:
  static void Describe(TypeBuilder<Gameplay>& b);
  Gameplay() : ShiftController(kDonutShop) {}
};

// The burger shop's shift controller.
class BurgerScene : public ShiftController {
 public:
  static void Describe(TypeBuilder<BurgerScene>& b);
  BurgerScene() : ShiftController(kBurgerShop) {}
};

}  // namespace snack
