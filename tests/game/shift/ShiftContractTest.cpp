#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/TypeRegistry.h"
#include "support/GameEngine.h"

namespace snack {
namespace {

// The operations scene controls and scheduled calls name on the two shift
// controllers, misspellings included. Every part registers its own on the
// controller; this is the whole list, so a part that is split, moved or
// renamed cannot drop or rename one unseen.
std::set<std::string> ShiftOperations() {
  std::set<std::string> names = {
      // set-up, panels, pause
      "LevelWiseResetValues", "Tutorial", "TutorialPlay", "Briefing", "OnPlay", "OnPause", "OnResume",
      "OnHomefromPause", "OnBackBtnPress",
      // customer windows
      "RandomCustomerSelector", "CustomerAppearenceAfterInterval", "CustomerAppearenceAfterInterval2", "ResetCustomer",
      // recipes and serving
      "SetRecipesOfCustomers", "AssignRecipeToCustomerToRightWindow", "TurnOffRecipe", "TurnOffRecipeTwo_C1",
      "TurnOffRecipeTwo_C2", "TurnOffRecipeThree_C1", "TurnOffRecipeThree_C2", "TurnOffRecipeThree_C3",
      "IncreaseTimeWithCookie",
      // level end
      "OnGameEnd", "RateUsPanelDelay", "OnCrossBtnOnFail", "OnRewardedClick", "OnRewardExtraCustomer",
      "OnLevelPassNextButton", "OnReplayButton", "OnRateUsButton", "OnMayBeLaterButton",
      // kitchen
      "OnDonutGoesToTray", "SetDonutOnTray", "ToppingChocolate", "ToppingStrawberry", "ToppingSprinkles",
      "ToppingMarshmallow", "ToppingCheese", "ToppingKetchup", "IceCreamShakeMaking", "StopIceCreamShake",
      "ChocoMaking", "ItemOneOff", "PlayAnim_CloseDustbin",
      // market
      "CheckUpgrades", "OnMarket", "OnMarketClose", "PriceCheckAndDim", "OnItemTapInMarket", "OnCrossBtn",
      "OnUpgradeBtn", "OnMarketSlideFinished"};
  const char* const words[] = {"One", "Two", "Three", "Four", "Five", "Six"};
  const char* const windows[] = {"Right", "Middle", "Left"};
  const char* const prefixes[] = {"C_one_", "C_two_", "C_three_"};
  for (int w = 0; w < 3; ++w) {
    names.insert(std::string("AssignCustomerOn") + windows[w]);
    names.insert(std::string(windows[w]) + "CustomerProgressBar");
    names.insert(std::string("CallRandomCustomerOn") + windows[w]);
    for (const char* character : words) names.insert(std::string(prefixes[w]) + "EyesBlinkCharacter" + character);
  }
  for (int i = 0; i < 4; ++i) {
    names.insert(std::string("CookingBarDonut") + words[i]);
    names.insert(std::string("CookingBurnedBarDonut") + words[i]);
    names.insert(std::string("OnDonutGoesToTray") + words[i]);
    names.insert(std::string("SetDonutOnTray") + words[i]);
  }
  return names;
}

class ShiftContract : public ::testing::TestWithParam<const char*> {};

TEST_P(ShiftContract, TheControllerOffersEveryOperationTheScenesAndTheScheduleName) {
  test::GameEngine game;
  const TypeRegistry& registry = game->registry;
  const TypeInfo& type = registry.Get(GetParam());
  std::set<std::string> registered;
  for (const MethodInfo* m : type.AllMethods()) registered.insert(m->name);
  for (const std::string& name : ShiftOperations()) EXPECT_TRUE(registered.count(name)) << GetParam() << "." << name;
  // The menu screen's own operations come from its base; nothing else is registered.
  const TypeInfo& menu = registry.Get("BaseMenu");
  for (const MethodInfo* m : menu.AllMethods()) registered.erase(m->name);
  for (const std::string& name : registered)
    EXPECT_TRUE(ShiftOperations().count(name)) << GetParam() << " registers " << name << ", which no list names";
  EXPECT_EQ(type.FindField(std::string(GetParam()) == "Gameplay" ? "MyBool" : "Mybool") != nullptr, true)
      << "the handled flag keeps its shop's name";
}

INSTANTIATE_TEST_SUITE_P(BothShops, ShiftContract, ::testing::Values("Gameplay", "BurgerScene"));

}  // namespace
}  // namespace snack
