#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace snack {

class SceneObject;

// The scene objects and counters the parts of a shift work on, by subject.
// The shift controller carries them as its scene fields (set in the scene
// under the names it registers) and hands each part only the groups it needs.

// The labels that hold the shift's counts and coin sums as decimal text.
struct ShiftLabels {
  Ref<Text> totalCustomers;       // customers of the level
  Ref<Text> customersServed;      // customers who have arrived so far
  Ref<Text> targetCoins;          // the coin target
  Ref<Text> targetCoinsForStars;  // the star target, the text of a float
  Ref<Text> EarnedCoins;          // recipe prices paid
  Ref<Text> rewardCoins;          // tip coins, "0" at set-up
};

// The shift's own counts and flags.
struct ShiftCounters {
  int32_t inLevelServedCustomers = 0;  // customers of the level minus those who left unserved
  bool isExtraCustomer = false;        // the rewarded extra customer has been granted
  std::string rewardedBtnName;         // the reward button pressed last, empty at set-up
  int32_t pauseCount = 0;              // pauses in this shift
};

// The three counter windows: their customer slots, characters and patience.
struct WindowParts {
  std::vector<Ref<SceneObject>> customers;  // slots Right, Middle, Left
  int32_t customerTurn = 0;                 // which of the six characters comes next
  // characterOne ... characterSix: element 0 the body, 1..3 the face frames.
  std::array<std::vector<Sprite>, 6> characters;
  Ref<SceneObject> rightCustomerTimer;  // the patience bars, "ProgressBar/Bar" of each slot
  Ref<SceneObject> middleCustomerTimer;
  Ref<SceneObject> leftCustomerTimer;
  Ref<SceneObject> rightWindowRecipe;  // the recipe bubbles of the windows
  Ref<SceneObject> middleWindowRecipe;
  Ref<SceneObject> leftWindowRecipe;
  std::string customerWindowName;  // window being filled: "Right", "Middle", "Left"
  int32_t windowsCounter = 0;      // window being filled: 0 Right, 1 Middle, 2 Left
  // Countdown steps each window's patience bar has dropped since it was full
  // (Right, Middle, Left); kept by the windows, not set in the scene.
  std::array<int32_t, 3> patienceStepsTaken{};
};

// The recipes of the shift: what every customer orders and where it shows.
struct RecipeParts {
  int32_t difficultyLevel = 35;  // tip allowance per customer in the star target
  // Item choices of every customer of the level, one element per customer.
  std::vector<int32_t> typeOne_FirstItemSelected;
  std::vector<int32_t> typeTwo_FirstItemSelected;
  std::vector<int32_t> typeTwo_SecondItemSelected;
  std::vector<int32_t> typeThree_FirstItemSelected;
  std::vector<int32_t> typeThree_SecondItemSelected;
  std::vector<int32_t> typeThree_ThirdItemSelected;
  // Recipe displays: [window Right/Middle/Left][place], places in the order
  // typeOne_First, typeTwo_First, typeTwo_Second, typeThree_First,
  // typeThree_Second, typeThree_Third ("c_One_TypeFirst_FirstItem" ...).
  std::array<std::array<Ref<SceneObject>, 6>, 3> recipeDisplays;
  // The window-recipe objects the TurnOffRecipe calls hide after a serve.
  Ref<SceneObject> recipeoff;
  Ref<SceneObject> recipeoffTwo_C1;
  Ref<SceneObject> recipeoffTwo_C2;
  Ref<SceneObject> recipeoffThree_C1;
  Ref<SceneObject> recipeoffThree_C2;
  Ref<SceneObject> recipeoffThree_C3;
};

// The level progress bar, its stars and the tips behind them.
struct ProgressParts {
  Ref<SceneObject> levelProgressBar;  // a fill image
  float levelProgressBarValue = 0;    // bar increment of the last payment
  Ref<SceneObject> starOne;
  Ref<SceneObject> starTwo;
  Ref<SceneObject> starThree;
  float tipCalc = 0;        // patience fill of the customer paid last
  int32_t tipTotalSum = 0;  // patience points paid as tips
};

// The shift's panels and their labels.
struct ShiftPanels {
  Ref<SceneObject> BlackBG;  // dims the shop behind a panel
  Ref<SceneObject> tutorial;
  Ref<SceneObject> briefing;
  Ref<SceneObject> pauseDialog;
  Ref<SceneObject> levelPass;
  Ref<SceneObject> levelFail;
  Ref<SceneObject> levelFailExtraCustomerDialog;
  Ref<SceneObject> RateUsDialog;
  Ref<Text> briefing_TargetCoins;
  Ref<Text> levelFail_EarnedCoins;
  Ref<Text> levelFail_TargetCoins;
  Ref<Text> levelFail_GoalEarnedCoins;
  Ref<Text> levelPass_EarnedCoins;
  Ref<SceneObject> levelPass_Star1;
  Ref<SceneObject> levelPass_Star2;
  Ref<SceneObject> levelPass_Star3;
};

}  // namespace snack
