/*
 * Drives one level-five shift per shop from outside, with text commands in and JSON answers out,
 * and judges it by those answers alone. A parsed answer is a snapshot, so the test asks for
 * "state" again after a press or an advance before it checks anything new. Buttons are found by
 * the controller method their click calls, which keeps the test free of scene paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Json.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

// The real game, headless, played through the driver as a tool would: the
// restaurant screens of the shop scenes with the shift logic behind them.
class ShiftPlay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(game.Started()) << game.StartError(); }
  Json Run(const std::string& line) { return game.Run(line); }
  std::string Controller() const { return std::string(GetParam()) == "donut" ? "Gameplay" : "BurgerScene"; }
  // The path of the control whose click calls the controller's `method`.
  std::string ControlCalling(const std::string& method) {
    // The answer is kept in a local because the loops hold references into it. A control can name
    // several calls, and the first control with a match wins.
    Json controls = Run("controls");
    for (const Json& c : controls.Find("controls")->AsArray())
      for (const Json& call : c.Find("calls")->AsArray())
        if (call.AsString() == Controller() + "." + method) return c.Find("path")->AsString();
    ADD_FAILURE() << "no control calls " << Controller() << "." << method << ": " << controls.Dump();
    return "?";
  }
  std::vector<std::string> Panels(const Json& state) {
    std::vector<std::string> out;
    for (const Json& p : state.Find("panels")->AsArray()) out.push_back(p.AsString());
    return out;
  }
  // The result points into state, so that Json has to outlive its use; a temporary lasts just to
  // the end of the full expression. Windows 0, 1 and 2 are right, middle and left.
  const Json& Customer(const Json& state, int window) {
    return state.Find("customers")->AsArray()[static_cast<size_t>(window)];
  }
  bool Engaged(const Json& state, int window) { return Customer(state, window).Find("engaged")->AsBool(); }
  int Sounds(const Json& answer, const std::string& clip, const std::string& kind) {
    int n = 0;
    for (const Json& s : answer.Find("sounds")->AsArray())
      if (s.Find("clip")->AsString() == clip && s.Find("kind")->AsString() == kind) ++n;
    return n;
  }

  RealGame game{11};
};

TEST_P(ShiftPlay, ALevelFiveShiftFillsThreeWindowsPausesAndGoesHome) {
  const std::string shop = GetParam();
  bool donut = shop == "donut";
  Run(donut ? "prefs set UNLOCKED_LEVELS 5" : "prefs set UNLOCKED_LEVELS_BURGER 5");
  if (!donut) Run("prefs set UNLOCKED_LEVELS 10");
  // With the flag at 1 the shift opens on the briefing, the one panel expected below; at 0 the
  // tutorial would come first.
  Run(donut ? "prefs set IsTutorialDonut 1" : "prefs set IsTutorialBurger 1");
  Run("start " + shop + " 5");
  Json state = Run("state");
  ASSERT_EQ(state.Find("shop")->AsString(), shop);
  EXPECT_EQ(state.Find("level")->AsNumber(), 5);
  EXPECT_EQ(Panels(state), std::vector<std::string>{"briefing"});
  EXPECT_EQ(state.Find("timeScale")->AsNumber(), 0);
  EXPECT_GT(state.Find("objective")->AsNumber(), 0);
  EXPECT_EQ(state.Find("target")->AsNumber(), state.Find("objective")->AsNumber());
  EXPECT_EQ(Sounds(Run("sounds"), "fry_loop", "play"), donut ? 1 : 0);

  Run("press " + ControlCalling("OnPlay"));
  state = Run("state");
  EXPECT_TRUE(Panels(state).empty());
  EXPECT_EQ(state.Find("timeScale")->AsNumber(), 1);
  EXPECT_TRUE(Engaged(state, 0));
  EXPECT_EQ(Customer(state, 0).Find("recipe")->AsArray().size(), 2u) << "level 5 recipes have two items";
  EXPECT_FALSE(Engaged(state, 1));

  // These steps bracket the second arrival: 5.8 seconds after play the middle window is still
  // empty, at 6.1 it is taken. Two more seconds, 8.1 in all, find the left one taken too.
  Run("advance 5.8");
  EXPECT_FALSE(Engaged(Run("state"), 1));
  Run("advance 0.3");
  state = Run("state");
  EXPECT_TRUE(Engaged(state, 1));
  EXPECT_FALSE(Engaged(state, 2));
  Run("advance 2");
  state = Run("state");
  EXPECT_TRUE(Engaged(state, 2));
  EXPECT_EQ(state.Find("customersServed")->AsNumber(), 3);
  std::vector<double> characters;
  for (int w = 0; w < 3; ++w) characters.push_back(Customer(state, w).Find("character")->AsNumber());
  EXPECT_EQ(characters, (std::vector<double>{1, 2, 3}));
  double patience = Customer(state, 0).Find("patience")->AsNumber();
  EXPECT_LT(patience, 1.0);

  Run("key back");
  state = Run("state");
  EXPECT_EQ(Panels(state), std::vector<std::string>{"pauseDialog"});
  EXPECT_EQ(state.Find("timeScale")->AsNumber(), 0);
  // Ten seconds pass with the time scale at 0, so the patience can be compared for exact equality;
  // a countdown on real time would have moved it.
  Run("advance 10");
  EXPECT_EQ(Customer(Run("state"), 0).Find("patience")->AsNumber(), patience) << "patience waits while paused";
  Run("press " + ControlCalling("OnResume"));
  Run("advance 1");
  state = Run("state");
  EXPECT_TRUE(Panels(state).empty());
  EXPECT_LT(Customer(state, 0).Find("patience")->AsNumber(), patience);

  Run("sounds");
  Run("key back");
  Run("press " + ControlCalling("OnHomefromPause"));
  // The shop's screen does not vanish inside the press, so frames have to run before the state can
  // show a null shop.
  Run("frames 2");
  state = Run("state");
  EXPECT_TRUE(state.Find("shop")->IsNull());
  EXPECT_EQ(state.Find("timeScale")->AsNumber(), 1);
  EXPECT_EQ(state.Find("screen")->AsString(), donut ? "MainMenuScene" : "SelectionScene");
  Json sounds = Run("sounds");
  // The comparison works both ways: the donut shop needs at least one stop of the loop, the burger
  // shop must have none.
  EXPECT_EQ(Sounds(sounds, "fry_loop", "stop") > 0, donut) << sounds.Dump();
}

INSTANTIATE_TEST_SUITE_P(Shops, ShiftPlay, ::testing::Values("donut", "burger"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace snack::test
