// A busy kitchen of each shop, held still, played through the driver: from
// where a shift starts, the d-pad alone leads to every place of the kitchen,
// so a gamepad player can reach whatever a finger can.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ui/Focus.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

struct KitchenCase {
  const char* shop;
  const char* root;
  std::vector<std::string> busy;  // taps below the root that fill the kitchen
};

void PrintTo(const KitchenCase& c, std::ostream* os) { *os << c.shop; }

class KitchenFocusTest : public ::testing::TestWithParam<KitchenCase> {
 protected:
  Json Run(const std::string& line) { return game_.Run(line); }
  std::string Focus() { return game_.Focus(); }

  RealGame game_{7, "Game", /*noAds*/ true};
};

TEST_P(KitchenFocusTest, TheDpadAloneReachesEveryPlaceOfABusyKitchen) {
  const KitchenCase& c = GetParam();
  ASSERT_TRUE(game_.Started()) << game_.StartError();
  const std::string root = c.root;
  Run("advance 2.5");
  Run("prefs set UNLOCKED_LEVELS 6");
  Run("prefs set UNLOCKED_LEVELS_BURGER 6");
  // Every topping on the counter.
  for (const char* key : {"ItemUnlockStrawberryFlavour", "ItemUnlockMarshmallows", "ItemUnlockSprinkles",
                          "ItemUnlockCheese", "ItemUnlockKetchup"})
    Run(std::string("prefs set ") + key + " 3");
  Run(std::string("start ") + c.shop + " 6");
  for (const char* panel : {"tutorial", "briefing"}) {
    Run("advance 0.6");
    const Json state = Run("state");
    for (const Json& p : state.Find("panels")->AsArray())
      if (p.AsString() == panel) Run("tap " + root + "/Panels/" + panel + "/PlayButton");
  }
  Run("advance 8.5");
  for (const std::string& tap : c.busy) Run(tap == "wait" ? "advance 5.5" : "tap " + root + "/" + tap);
  Run("advance 1.5");
  // Held still: nothing cooks, comes or goes while the focus is walked.
  game_.engine().time.SetTimeScale(0);

  std::set<std::string> places;
  for (const ui::FocusPlace& p : ui::FocusPlaces(game_.engine())) places.insert(p.object->Path());
  ASSERT_GT(places.size(), 12u) << "a busy kitchen";
  Run("pad dpad_down");
  const std::string start = Focus();
  ASSERT_EQ(start, root + "/Kitchen/Donut") << "where a shift starts";

  // Where each d-pad button leads from each place; Tab only brings the
  // focus to the place whose ways are being tried.
  const char* ways[] = {"dpad_left", "dpad_right", "dpad_up", "dpad_down"};
  std::map<std::string, std::vector<std::string>> leads;
  for (const std::string& from : places) {
    for (const char* way : ways) {
      for (size_t i = 0; Focus() != from; ++i) {
        ASSERT_LT(i, 2 * places.size()) << "Tab never reached " << from;
        Run("key tab");
      }
      leads[from].push_back(Run(std::string("pad ") + way).Find("focus")->AsString());
    }
  }
  std::set<std::string> reached{start};
  std::vector<std::string> todo{start};
  while (!todo.empty()) {
    const std::string at = todo.back();
    todo.pop_back();
    for (const std::string& next : leads[at])
      if (reached.insert(next).second) todo.push_back(next);
  }
  for (const std::string& p : places) EXPECT_TRUE(reached.contains(p)) << p << " is out of the d-pad's reach";
}

INSTANTIATE_TEST_SUITE_P(
    Shops, KitchenFocusTest,
    ::testing::Values(KitchenCase{"donut",
                                  "Canvas/Root/DonutShop",
                                  {"Kitchen/Donut", "Kitchen/Donut", "Kitchen/Donut", "wait",
                                   "Kitchen/FryBurner/DonutOne", "Kitchen/FryBurner/DonutTwo",
                                   "Kitchen/StrawberryFlavour", "Kitchen/DonutTray/DonutTrayTwo", "Kitchen/Donut"}},
                      KitchenCase{"burger",
                                  "Canvas/Root/BurgerShop",
                                  {"Kitchen/Donut", "Kitchen/HotDogMeat", "Kitchen/Donut", "Kitchen/Burger",
                                   "Kitchen/HotDog", "wait", "Kitchen/FryBurner/DonutOne", "Kitchen/FryBurner/DonutTwo",
                                   "Kitchen/Cheese", "Kitchen/DonutTray/DonutTrayOne", "Kitchen/Donut"}}),
    [](const auto& info) { return std::string(info.param.shop); });

}  // namespace
}  // namespace snack::test
