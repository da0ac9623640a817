#include <gtest/gtest.h>

#include <string>

#include "game/kitchen/KitchenScene.h"
#include "game/kitchen/TapRouter.h"

namespace snack {
namespace {

// One lookup and its expected outcome. The names go to Find in the order one, two, so a row reads
// as what is tapped first and where it goes.
struct RouteCase {
  Shop shop;
  std::string one;
  std::string two;
  std::string action;  // empty: no row matches
};

// Builds the test name gtest shows for a case. gtest accepts only letters, digits and underscores
// there and wants names to be unique, so other characters are replaced and the index is appended.
// The first donut row becomes Donut_Donut_FryBurner_0, and the row with two empty names
// Donut___24.
std::string PrintRoute(const ::testing::TestParamInfo<RouteCase>& info) {
  const RouteCase& c = info.param;
  std::string name = std::string(c.shop == Shop::Donut ? "Donut_" : "Burger_") + c.one + "_" + c.two;
  // The cast matters because std::isalnum is undefined for a negative char value.
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name + "_" + std::to_string(info.index);
}

// Holds no kitchen: Find is called on the class itself, so the table can be checked without a
// scene.
class RoutingTable : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RoutingTable, PairRoutesToTheRowsAction) {
  const RouteCase& c = GetParam();
  const RouteRow* row = TapRouter::Find(c.shop, c.one, c.two);
  if (c.action.empty()) {
    EXPECT_EQ(row, nullptr) << "routed to " << (row ? row->action : "");
  } else {
    // Fatal on purpose, since the next line dereferences the row.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->action, c.action);
  }
}

const Shop D = Shop::Donut;
const Shop B = Shop::Burger;

INSTANTIATE_TEST_SUITE_P(
    DonutShop, RoutingTable,
    ::testing::Values(RouteCase{D, "Donut", "FryBurner", "OnDonutStageOne"},
                      RouteCase{D, "DonutThree", "DonutTray", "OnDonutGoesToTray"},
                      RouteCase{D, "ChocolateFlavour", "DonutTrayFour", "ToppingChocolate"},
                      RouteCase{D, "StrawberryFlavour", "DonutTrayOne", "ToppingStrawberry"},
                      RouteCase{D, "Sprinkles", "DonutTrayTwo", "ToppingSprinkles"},
                      RouteCase{D, "Marshmallows", "DonutTrayThree", "ToppingMarshmallow"},
                      RouteCase{D, "IceCreamShakeOne", "RightWindowRecipe", "MatchTheRecipe"},
                      RouteCase{D, "IceCreamShakeTwo", "LeftWindowRecipe", "MatchTheRecipe"},
                      RouteCase{D, "ChocoOne", "MiddleWindowRecipe", "MatchTheRecipe"},
                      RouteCase{D, "DonutTrayTwo", "RightWindowRecipe", "MatchTheRecipe"},
                      RouteCase{D, "Cookie", "LeftWindowRecipe", "IncreaseTimeWithCookie"},
                      RouteCase{D, "DonutTrayOne", "Dustbin", "IntoTheDustbin"},
                      RouteCase{D, "DonutFour", "Dustbin", "IntoTheDustbin"},
                      // Pairs the donut shop has no row for.
                      RouteCase{D, "Cookie", "DonutTrayOne", ""},
                      RouteCase{D, "IceCreamShakeThree", "RightWindowRecipe", ""},
                      RouteCase{D, "ChocoTwo", "RightWindowRecipe", ""}, RouteCase{D, "Cheese", "DonutTrayOne", ""},
                      RouteCase{D, "Burger", "DonutTray", ""}, RouteCase{D, "DonutOne", "DonutTrayOne", ""},
                      RouteCase{D, "HotDogMeat", "FryBurner", ""},
                      RouteCase{D, "ChocolateFlavour", "ChocolateFlavour", ""}, RouteCase{D, "Dustbin", "Dustbin", ""},
                      RouteCase{D, "donut", "FryBurner", ""}, RouteCase{D, "DonutTrayFive", "Dustbin", ""},
                      RouteCase{D, "", "", ""}, RouteCase{D, "ChocolateFlavour", "", ""}),
    PrintRoute);

INSTANTIATE_TEST_SUITE_P(BurgerShop, RoutingTable,
                         ::testing::Values(RouteCase{B, "Donut", "FryBurner", "OnDonutStageOne"},
                                           RouteCase{B, "HotDogMeat", "FryBurner", "OnDonutStageOne"},
                                           RouteCase{B, "Burger", "DonutTray", "BurgerToPlate"},
                                           RouteCase{B, "HotDog", "DonutTray", "BurgerToPlate"},
                                           RouteCase{B, "DonutTwo", "DonutTrayOne", "OnDonutGoesToTrayOne"},
                                           RouteCase{B, "DonutOne", "DonutTrayTwo", "OnDonutGoesToTrayTwo"},
                                           RouteCase{B, "DonutFour", "DonutTrayThree", "OnDonutGoesToTrayThree"},
                                           RouteCase{B, "DonutThree", "DonutTrayFour", "OnDonutGoesToTrayFour"},
                                           RouteCase{B, "Cheese", "DonutTrayTwo", "ToppingCheese"},
                                           RouteCase{B, "Ketchup", "DonutTrayFour", "ToppingKetchup"},
                                           RouteCase{B, "IceCreamShakeTwo", "MiddleWindowRecipe", "MatchTheRecipe"},
                                           RouteCase{B, "ChocoOne", "LeftWindowRecipe", "MatchTheRecipe"},
                                           RouteCase{B, "DonutTrayThree", "LeftWindowRecipe", "MatchTheRecipe"},
                                           RouteCase{B, "Cookie", "RightWindowRecipe", "IncreaseTimeWithCookie"},
                                           RouteCase{B, "DonutTrayFour", "Dustbin", "IntoTheDustbin"},
                                           RouteCase{B, "DonutTwo", "Dustbin", "IntoTheDustbin"},
                                           // The burger shop has no donut toppings and no plain move to the tray.
                                           RouteCase{B, "ChocolateFlavour", "DonutTrayOne", ""},
                                           RouteCase{B, "Sprinkles", "DonutTrayOne", ""},
                                           RouteCase{B, "DonutOne", "DonutTray", ""},
                                           RouteCase{B, "Donut", "DonutTray", ""},
                                           RouteCase{B, "IceCreamShakeThree", "RightWindowRecipe", ""},
                                           RouteCase{B, "ChocoThree", "RightWindowRecipe", ""},
                                           RouteCase{B, "Cookie", "DonutTrayOne", ""},
                                           RouteCase{B, "DonutTrayOne", "DonutTrayTwo", ""}),
                         PrintRoute);

// Burner names and tray names are two separate sets, and each helper answers an empty string for a
// name outside its own set. The near misses include a trailing space and a wrong case, so nothing
// is trimmed or folded.
TEST(NameSets, AnswerTheNameOnlyForMembers) {
  for (const char* name : {"DonutOne", "DonutTwo", "DonutThree", "DonutFour"}) {
    EXPECT_EQ(TapRouter::GetNameOfDonut(name), name);
    EXPECT_EQ(TapRouter::GetNameOfDonutOnTray(name), "");
  }
  for (const char* name : {"DonutTrayOne", "DonutTrayTwo", "DonutTrayThree", "DonutTrayFour"}) {
    EXPECT_EQ(TapRouter::GetNameOfDonutOnTray(name), name);
    EXPECT_EQ(TapRouter::GetNameOfDonut(name), "");
  }
  for (const char* name : {"", "Donut", "donutone", "DonutOne ", "DonutFive", "DonutTray"}) {
    EXPECT_EQ(TapRouter::GetNameOfDonut(name), "") << name;
    EXPECT_EQ(TapRouter::GetNameOfDonutOnTray(name), "") << name;
  }
  // The indexes count from zero, so DonutThree is 2, and -1 means the name is not in the set
  // asked; DonutFour is a burner name and has no tray index.
  EXPECT_EQ(KitchenPlaces::BurnerIndex("DonutThree"), 2);
  EXPECT_EQ(KitchenPlaces::TrayIndex("DonutTrayFour"), 3);
  EXPECT_EQ(KitchenPlaces::TrayIndex("DonutFour"), -1);
}

// The table runs the action on the live kitchen, and a pair with a missing
// object or no row changes nothing.
TEST(TickBasedNaviagtion, RunsTheMatchedActionOnlyForAFullPair) {
  test::KitchenScene k(Shop::Donut);
  ShiftController& s = *k.shift;
  // These three calls come first on the same scene as the full pair, so the single food counted at
  // the end also shows that none of them left anything behind.
  s.kitchen.router.TickBasedNaviagtion(k.Supply("Donut"), nullptr);
  s.kitchen.router.TickBasedNaviagtion(nullptr, k.fryBurner);
  s.kitchen.router.TickBasedNaviagtion(k.Supply("Donut"), k.tray);
  // The count of food and the burner pictures are checked separately, because one could change
  // without the other.
  EXPECT_EQ(k.OnBurner(), 0);
  EXPECT_EQ(k.Shown(k.burners), 0);

  s.kitchen.router.TickBasedNaviagtion(k.Supply("Donut"), k.fryBurner);
  EXPECT_EQ(k.OnBurner(), 1);
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
}

}  // namespace
}  // namespace snack
