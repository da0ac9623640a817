// Random taps on the real restaurant screens, through the game and its
// driver as a player's finger gives them, with customers coming, being
// served and leaving. After every step the kitchen counters of the driver's
// state must stay within 0 and their capacities and agree with the places
// the state shows.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/frame/GameManager.h"
#include "game/kitchen/ItemProperty.h"
#include "game/shift/ShiftController.h"
#include "support/RealGame.h"

namespace snack {
namespace {

struct ShopCase {
  std::string shop;  // "donut" or "burger"
  int level;
  uint64_t seed;
};

class ShopRandomTaps : public ::testing::TestWithParam<ShopCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.Started()) << game_.StartError();
    burger_ = GetParam().shop == "burger";
    Run(burger_ ? "prefs set IsTutorialBurger 1" : "prefs set IsTutorialDonut 1");
    if (burger_)
      Run("prefs set UNLOCKED_LEVELS_BURGER 10");
    else
      Run("prefs set UNLOCKED_LEVELS 10");
  }

  Json Run(const std::string& line) { return game_.Run(line); }

  ShiftController* Shift() { return ShiftController::Running(game_.engine(), burger_ ? Shop::Burger : Shop::Donut); }

  // Starts the shift and presses play on its briefing.
  void StartShift() {
    Run("start " + GetParam().shop + " " + std::to_string(GetParam().level));
    ShiftController* s = Shift();
    ASSERT_NE(s, nullptr);
    Run("advance 0.6");
    Run("press " + s->briefing->Path() + "/PlayButton");
    items_.clear();
    game_.engine().ForEachObject([&](SceneObject& o) {
      if (o.GetComponent<ItemProperty>() && o.IsDescendantOf(s->Owner())) items_.push_back(o.Path());
    });
  }

  bool ShiftOver() {
    ShiftController* s = Shift();
    if (!s) return true;
    for (const Ref<SceneObject>& panel : {s->levelPass, s->levelFail, s->levelFailExtraCustomerDialog})
      if (panel && panel->ActiveSelf()) return true;
    return false;
  }

  static int Count(const Json& list) {
    int n = 0;
    for (const Json& place : list.AsArray()) n += place.Find("shown")->AsBool() ? 1 : 0;
    return n;
  }

  std::string Check() {
    Json state = Run("state");
    if (const Json* c = state.Find("counters")) {
      cooking_ += c->Find("onBurner")->AsNumber() > 0 ? 1 : 0;
      onTray_ += c->Find("onTray")->AsNumber() > 0 ? 1 : 0;
      buns_ += c->Find("bunsOnTray")->AsNumber() > 0 ? 1 : 0;
    }
    std::ostringstream out;
    const Json* counters = state.Find("counters");
    if (!counters) return "no kitchen in the state: " + state.Dump();
    const int onBurner = static_cast<int>(counters->Find("onBurner")->AsNumber());
    const int onTray = static_cast<int>(counters->Find("onTray")->AsNumber());
    const int buns = static_cast<int>(counters->Find("bunsOnTray")->AsNumber());
    const Engine& e = game_.engine();
    const int burnerCap = e.prefs.GetInt(burger_ ? "B_or_HOnBurner" : "DonutsOnBurner");
    const int trayCap = e.prefs.GetInt(burger_ ? "B_or_HOnTray" : "DonutsOnTray");
    const int burnersShown = Count(*state.Find("burners"));
    const int traysShown = Count(*state.Find("trays"));
    if (onBurner < 0 || onBurner > burnerCap) out << "burner count " << onBurner << " of " << burnerCap << "; ";
    if (onTray < 0 || onTray > trayCap) out << "tray count " << onTray << " of " << trayCap << "; ";
    if (onBurner != burnersShown) out << "burner count " << onBurner << " but " << burnersShown << " shown; ";
    if (burger_) {
      if (buns < 0 || buns > trayCap) out << "bun count " << buns << " of " << trayCap << "; ";
      if (buns != traysShown) out << "bun count " << buns << " but " << traysShown << " shown; ";
      if (onTray > buns) out << "tray count " << onTray << " above bun count " << buns << "; ";
    } else if (onTray != traysShown) {
      out << "tray count " << onTray << " but " << traysShown << " shown; ";
    }
    return out.str();
  }

  test::RealGame game_{GetParam().seed};
  bool burger_ = false;
  std::vector<std::string> items_;
  // Steps that ended with food on the fryer, food on the tray, buns on the tray.
  int cooking_ = 0, onTray_ = 0, buns_ = 0;
};

TEST_P(ShopRandomTaps, CountersStayWithinTheirCapacities) {
  StartShift();
  ASSERT_GT(items_.size(), 15u) << "the kitchen's tappable items";
  std::mt19937 random(static_cast<uint32_t>(GetParam().seed));
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  int shifts = 1, reached = 0;
  for (int step = 0; step < 5000; ++step) {
    if (ShiftOver()) {
      StartShift();
      ++shifts;
    }
    const int what = pick(8);
    if (what < 2) {
      Run("advance " + std::to_string(pick(30) * 0.1));
    } else if (what < 3) {
      // Anywhere on the screen, whatever lies there. The two draws are made
      // one after the other, so every compiler plays the same run.
      const int y = pick(720);
      const int x = pick(1280);
      Run("click " + std::to_string(x) + " " + std::to_string(y));
    } else {
      // A kitchen item that is on screen, as a finger finds it.
      std::vector<std::string> shown;
      for (const std::string& path : items_) {
        SceneObject* o = game_.engine().Find(path);
        if (o && o->ActiveInHierarchy()) shown.push_back(path);
      }
      if (shown.empty()) continue;
      // A locked topping shows nothing and cannot be tapped; the driver says so.
      Json answer = game_.Execute("tap " + shown[static_cast<size_t>(pick(static_cast<int>(shown.size())))]);
      const Json* r = answer.Find("reached");
      reached += r && r->IsBool() && r->AsBool() ? 1 : 0;
    }
    // A click anywhere may find the pause panel's home button: the shift is
    // left, and the next step starts another.
    if (!Shift()) continue;
    const std::string problem = Check();
    ASSERT_EQ(problem, "") << "after step " << step << " of shift " << shifts;
  }
  EXPECT_GT(reached, 1000) << "most taps must reach the item tapped";
  EXPECT_GT(cooking_, 1000);
  EXPECT_GT(onTray_, 300);
  if (burger_) {
    EXPECT_GT(buns_, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(RealScreens, ShopRandomTaps,
                         ::testing::Values(ShopCase{"donut", 5, 11}, ShopCase{"burger", 5, 12}),
                         [](const ::testing::TestParamInfo<ShopCase>& info) { return info.param.shop; });

}  // namespace
}  // namespace snack
