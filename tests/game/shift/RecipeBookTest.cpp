#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shift/ShiftScene.h"

namespace snack::test {
namespace {

using SC = ShiftController;

// Price of picture `index` of a recipe place, as set-up loaded it.
int32_t PriceOf(ShiftController& s, int place, int index) {
  // Reads the price from window 0's pictures: the child at `index` below the root of that place
  // carries it in its ItemName. Both numbers must name an existing picture, since the chain of
  // calls has no null check.
  return ShiftScene::Props(s, 0)
      .itemRoots[static_cast<size_t>(place)]
      ->GetChild(index)
      ->GetComponent<ItemName>()
      ->value;
}

// The seed has to be set before Start, which makes the draws. The objective is the plain sum of
// the drawn prices, 5 + 7 + 3 + 3 + 5 = 23, while the star target is a separate, higher figure
// that keeps its fraction.
TEST(ShiftRecipes, FivePricesOfALevelOneShiftGiveTheObjectiveAndTheStarTarget) {
  ShiftScene scene{Shop::Donut};
  scene.SelectLevel(1, 5);
  // With this seed the first five draws from the four starting items are
  // Donut, WithChocolate, Drink or Churo twice, Donut: prices 5, 7, 3, 3, 5.
  scene.e.random.Seed(522);
  ShiftController& s = scene.Start();
  std::vector<int32_t> prices;
  for (int32_t index : s.typeOne_FirstItemSelected) prices.push_back(PriceOf(s, kTypeOneFirst, index));
  ASSERT_EQ(prices, (std::vector<int32_t>{5, 7, 3, 3, 5}));
  EXPECT_EQ(scene.gm->levelObjective, 23);
  EXPECT_EQ(s.targetCoinsForStars->text, "31.75");
  EXPECT_EQ(s.targetCoins->text, "23");
  EXPECT_EQ(scene.gm->recipeType, 1);
}

// Size is the number of items in a recipe at that level; 0 means the level has no recipes.
struct SizeCase {
  int level;
  int size;
};

class RecipesByLevel : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RecipesByLevel, EveryCustomerOfTheShiftGetsARecipeOfTheLevelsSize) {
  const SizeCase c = GetParam();
  ShiftScene scene{Shop::Donut};
  scene.SelectLevel(c.level, 6);
  scene.gm->recipeType = 9;
  ShiftController& s = scene.Start();
  int first = FirstPlaceOf(c.size);
  int32_t sum = 0;
  for (int place = 0; place < kRecipePlaces; ++place) {
    const std::vector<int32_t>& choices = s.recipes.Choices(place);
    ASSERT_EQ(choices.size(), 6u);
    bool used = c.size > 0 && place >= first && place < first + c.size;
    for (int32_t index : choices) {
      if (used) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 4) << "draws come from the four starting items";
        sum += PriceOf(s, place, index);
      } else {
        EXPECT_EQ(index, 0) << "place " << place << " is not part of a " << c.size << "-item recipe";
      }
    }
  }
  EXPECT_EQ(scene.gm->levelObjective, sum);
  EXPECT_EQ(scene.gm->recipeType, c.size == 0 ? 9 : c.size);

  s.setUp.OnPlay();
  std::vector<std::string> expected;
  for (int i = 0; i < c.size; ++i) expected.push_back(ShiftScene::kDonutCodes[s.recipes.Choices(first + i)[0]]);
  EXPECT_EQ(ShiftScene::Recipe(s, 0), expected);
  int32_t value = 0;
  for (int i = 0; i < c.size; ++i) value += PriceOf(s, first + i, s.recipes.Choices(first + i)[0]);
  EXPECT_EQ(ShiftScene::Props(s, 0).recipeValue, value);
}

// Levels 1 and 2 give one item, 3 and 6 two, 7 and 10 three. Levels 0 and 11 lie just outside that
// span and give none.
INSTANTIATE_TEST_SUITE_P(Levels, RecipesByLevel,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{2, 1}, SizeCase{3, 2}, SizeCase{6, 2},
                                           SizeCase{7, 3}, SizeCase{10, 3}, SizeCase{0, 0}, SizeCase{11, 0}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The key holds how far a topping's unlocking has got. Missing, 0, 1 and 4 let the pool grow from
// 4 to 5 and become 2; 2 and 3 mean it was counted before, so the pool stays at 4 and the key
// keeps its value.
struct GrowthCase {
  const char* name;
  Shop shop;
  int level;
  int unlocked;
  const char* key;
  int before;  // -1: the key is missing
  int range;   // draw pool after set-up
  int after;   // the key after set-up
};

class MenuGrowth : public ::testing::TestWithParam<GrowthCase> {};

// Growth also needs the chosen level to be the newest one unlocked: level 2 with 3 levels unlocked
// keeps a pool of 4 and leaves the key unwritten.
TEST_P(MenuGrowth, TheNewestLevelAddsItsToppingToThePoolOnce) {
  const GrowthCase c = GetParam();
  ShiftScene scene{c.shop};
  const ShopRules& rules = scene.Rules();
  scene.e.prefs.SetInt(rules.progress.unlockedLevelsKey, c.unlocked);
  // For -1 nothing is written, so the key is truly absent and not merely 0. Reading an absent key
  // later gives 0, which the rows without growth expect.
  if (c.before >= 0) scene.e.prefs.SetInt(c.key, c.before);
  scene.SelectLevel(c.level, 3);
  ShiftController& s = scene.Start();
  EXPECT_EQ(scene.e.prefs.GetInt(rules.menu.recipeRangeKey), c.range);
  EXPECT_EQ(scene.e.prefs.GetInt(c.key), c.after);
  // A later shift of the same level finds the topping counted already.
  s.recipes.SetRecipesOfCustomers();
  EXPECT_EQ(scene.e.prefs.GetInt(rules.menu.recipeRangeKey), c.range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuGrowth,
    ::testing::Values(GrowthCase{"StrawberryFirstTime", Shop::Donut, 2, 2, "ItemUnlockStrawberryFlavour", -1, 5, 2},
                      GrowthCase{"StrawberryShownNotCounted", Shop::Donut, 2, 2, "ItemUnlockStrawberryFlavour", 1, 5,
                                 2},
                      GrowthCase{"StrawberryCounted", Shop::Donut, 2, 2, "ItemUnlockStrawberryFlavour", 2, 4, 2},
                      GrowthCase{"StrawberryCelebrated", Shop::Donut, 2, 2, "ItemUnlockStrawberryFlavour", 3, 4, 3},
                      GrowthCase{"StrawberryRewardValue", Shop::Donut, 2, 2, "ItemUnlockStrawberryFlavour", 4, 5, 2},
                      GrowthCase{"LevelTwoNotTheNewest", Shop::Donut, 2, 3, "ItemUnlockStrawberryFlavour", -1, 4, 0},
                      GrowthCase{"Marshmallows", Shop::Donut, 4, 4, "ItemUnlockMarshmallows", 0, 5, 2},
                      GrowthCase{"Sprinkles", Shop::Donut, 6, 6, "ItemUnlockSprinkles", 1, 5, 2},
                      GrowthCase{"NoToppingAtLevelThree", Shop::Donut, 3, 3, "ItemUnlockStrawberryFlavour", -1, 4, 0},
                      GrowthCase{"Cheese", Shop::Burger, 2, 2, "ItemUnlockCheese", -1, 5, 2},
                      GrowthCase{"Ketchup", Shop::Burger, 5, 5, "ItemUnlockKetchup", 4, 5, 2},
                      GrowthCase{"NoBurgerToppingAtLevelFour", Shop::Burger, 4, 4, "ItemUnlockKetchup", -1, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The pool must grow before the draws are made, or index 4 could not turn up until the next shift.
// The many customers make a miss unlikely: with even odds, 40 draws would all avoid one of five
// items about once in 7500 runs.
TEST(ShiftRecipes, AGrownPoolAlreadyDrawsTheNewItemInThatShift) {
  ShiftScene scene{Shop::Donut};
  scene.e.prefs.SetInt("UNLOCKED_LEVELS", 2);
  scene.SelectLevel(2, 40);
  ShiftController& s = scene.Start();
  const std::vector<int32_t>& choices = s.typeOne_FirstItemSelected;
  int strawberries = 0;
  for (int32_t index : choices) {
    EXPECT_LT(index, 5);
    if (index == 4) ++strawberries;
  }
  EXPECT_GT(strawberries, 0) << "40 draws from five items include the strawberry donut";
}

// A pool of 6 makes index 5 the newest item, here the one priced 9, so three places are worth 3 *
// 9 = 27. The extra customer's order is not drawn and does not raise the objective.
TEST(ShiftRecipes, TheExtraCustomerOrdersTheNewestItemAtEveryPlaceOfTheRightWindow) {
  ShiftScene scene{Shop::Burger};
  scene.e.prefs.SetInt("RecipeRangeBurger", 6);
  scene.e.prefs.SetInt("WithKetchupPrice", 9);
  scene.SelectLevel(8, 4);
  ShiftController& s = scene.Start();
  int32_t objective = scene.gm->levelObjective;
  s.isExtraCustomer = true;
  s.windowsCounter = 2;
  // All four customers are counted as served, a state in which an ordinary arrival would get no
  // recipe.
  SetLabel(s.customersServed, 4);
  s.recipes.AssignRecipeToCustomerToRightWindow();
  EXPECT_EQ(ShiftScene::Recipe(s, 0), (std::vector<std::string>{"DS", "DS", "DS"}));
  for (int p = kTypeThreeFirst; p <= kTypeThreeThird; ++p)
    EXPECT_EQ(ShiftScene::Props(s, 0).selectedItems[static_cast<size_t>(p)]->name, "WithKetchup");
  EXPECT_EQ(ShiftScene::Props(s, 0).recipeValue, 27);
  EXPECT_TRUE(ShiftScene::Recipe(s, 2).empty()) << "the Left window named by windowsCounter is not used";
  EXPECT_EQ(scene.gm->levelObjective, objective);
}

TEST(ShiftRecipes, AnArrivalAfterTheLastCustomerShowsNothingAndStopsEveryScheduledCall) {
  ShiftScene scene{Shop::Donut};
  scene.SelectLevel(3, 2);
  ShiftController& s = scene.Start();
  SetLabel(s.customersServed, 2);
  // Calls must be pending beforehand, otherwise the zero at the end would prove nothing.
  ASSERT_GT(s.PendingInvokeCount(), 0);
  s.recipes.AssignRecipeToCustomerToRightWindow();
  EXPECT_TRUE(ShiftScene::Recipe(s, 0).empty());
  EXPECT_EQ(s.PendingInvokeCount(), 0);
}

TEST(ShiftRecipes, ArrivalsTakeTheRecipeOfTheirTurnAtTheWindowBeingFilled) {
  ShiftScene scene{Shop::Donut};
  scene.SelectLevel(4, 5);
  ShiftController& s = scene.Start();
  // The windows are filled out of order and each turn differs from its window number, so a lookup
  // by window instead of by turn would show the wrong recipe. Window 2, for example, takes entry
  // 3.
  for (int window : {1, 2, 0}) {
    int turn = window + 1;
    SetLabel(s.customersServed, turn);
    s.windowsCounter = window;
    s.recipes.AssignRecipeToCustomerToRightWindow();
    std::vector<std::string> expected = {
        ShiftScene::kDonutCodes[s.typeTwo_FirstItemSelected[static_cast<size_t>(turn)]],
        ShiftScene::kDonutCodes[s.typeTwo_SecondItemSelected[static_cast<size_t>(turn)]]};
    EXPECT_EQ(ShiftScene::Recipe(s, window), expected) << "window " << window;
    // Shown through the controller's displays of that window.
    EXPECT_TRUE(s.recipeDisplays[static_cast<size_t>(window)][kTypeTwoFirst]
                    ->GetChild(s.typeTwo_FirstItemSelected[static_cast<size_t>(turn)])
                    ->ActiveSelf());
  }
}

TEST(ShiftRecipes, AWindowNumberOutsideTheThreeGetsNoRecipe) {
  ShiftScene scene{Shop::Donut};
  scene.SelectLevel(1, 3);
  ShiftController& s = scene.Start();
  // -1 and 3 are the nearest values outside the valid range 0 to 2.
  for (int window : {-1, 3}) {
    s.windowsCounter = window;
    s.recipes.AssignRecipeToCustomerToRightWindow();
    for (int w = 0; w < 3; ++w) EXPECT_TRUE(ShiftScene::Recipe(s, w).empty()) << window;
  }
}

// The match is exact: another case or a trailing space gives the empty string, as does any other
// object's name.
TEST(ShiftRecipes, OnlyTheThreeWindowRecipeNamesAreWindowNames) {
  struct Case {
    const char* name;
    const char* expected;
  };
  for (Case c : {Case{"RightWindowRecipe", "RightWindowRecipe"}, Case{"MiddleWindowRecipe", "MiddleWindowRecipe"},
                 Case{"LeftWindowRecipe", "LeftWindowRecipe"}, Case{"DonutTrayOne", ""}, Case{"", ""},
                 Case{"rightWindowRecipe", ""}, Case{"RightWindowRecipe ", ""}})
    EXPECT_EQ(TapRouter::GetNameOfRecipeWindow(c.name), c.expected) << "\"" << c.name << "\"";
}

TEST(ShiftRecipes, EachTurnOffCallHidesTheObjectOfItsOwnField) {
  ShiftScene scene{Shop::Burger};
  ShiftController& s = scene.Start();
  scene.e.time.SetTimeScale(1);
  std::vector<std::pair<const char*, Ref<SceneObject> ShiftController::*>> calls = {
      {"TurnOffRecipe", &SC::recipeoff},
      {"TurnOffRecipeTwo_C1", &SC::recipeoffTwo_C1},
      {"TurnOffRecipeTwo_C2", &SC::recipeoffTwo_C2},
      {"TurnOffRecipeThree_C1", &SC::recipeoffThree_C1},
      {"TurnOffRecipeThree_C2", &SC::recipeoffThree_C2},
      {"TurnOffRecipeThree_C3", &SC::recipeoffThree_C3}};
  for (size_t i = 0; i < calls.size(); ++i) s.*calls[i].second = scene.e.CreateObject("Bubble" + std::to_string(i));
  for (size_t i = 0; i < calls.size(); ++i) {
    s.Invoke(calls[i].first, 0.1f);
    scene.t.Run(0.1);
    for (size_t j = 0; j < calls.size(); ++j)
      EXPECT_EQ((s.*calls[j].second)->ActiveSelf(), j > i) << calls[i].first << " then " << calls[j].first;
  }
}

}  // namespace
}  // namespace snack::test
