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
#include "game/kitchen/Kitchen.h"
#include "game/kitchen/KitchenParts.h"
#include "game/market/Market.h"
#include "game/market/MarketParts.h"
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
// owns: customer windows, recipes, serving, level end, the kitchen and the
// market. Each part registers its operations on the controller under the
// names scheduled calls and scene controls use.
//
// The folders depend one way: shift -> market -> kitchen. The kitchen's and
// the market's scene objects are declared on their side (KitchenParts.h,
// MarketParts.h); the controller carries them as its scene fields and hands
// each part a view of only what it works on. The kitchen reaches the
// customers through the Counter, which serving answers.
class ShiftController : public BaseMenu,
                        public KitchenPlaces,
                        public FryingLooks,
                        public MachineParts,
                        public MarketPanels,
                        public UpgradeablePieces {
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
  int32_t inLevelServedCustomers = 0;  // customers of the level minus those who left unserved
  std::string rewardedBtnName;
  int32_t difficultyLevel = 35;  // tip allowance per customer in the star target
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
  Ref<SpriteAnimator> dustbinAnim;  // the dustbin's shake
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

  int32_t pauseCount = 0;
  bool handled = false;  // the current tap was consumed: "MyBool" (donut) / "Mybool" (burger)

  // ---- the parts of the shift --------------------------------------------
  ShiftSetUp setUp;
  CustomerWindows windows;
  RecipeBook recipes;
  Serving serving;
  LevelEnd levelEnd;
  Kitchen kitchen;
  snack::Market market;  // qualified: the field Market is the market's panel

  // ---- engine hooks (they hand over to ShiftSetUp) -------------------------
  void Awake() override;     // records this controller and its kitchen as the running ones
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
