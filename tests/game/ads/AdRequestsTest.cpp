#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/frame/MenuManager.h"
#include "game/frontend/FrontendFixture.h"
#include "game/shift/ShiftController.h"

namespace snack {
namespace {

using test::GS;
using test::Stored;
using Strings = std::vector<std::string>;

// The real game scene, its screens' controls pressed where a player presses
// them, and what each step asked of the advertising wrapper.
struct Screens : test::Frontend {
  explicit Screens(bool burger)
      : Frontend(Stored({{"UNLOCKED_LEVELS", 2}, {"UNLOCKED_LEVELS_BURGER", burger ? 2 : 0}})), burger(burger) {}

  // What was asked since the last look, without the note that no service runs.
  Strings Take() {
    Strings out;
    for (std::string r : Ads().Requests()) {
      const std::string note = " (service not started)";
      if (r.size() > note.size() && r.compare(r.size() - note.size(), note.size(), note) == 0)
        r.resize(r.size() - note.size());
      out.push_back(r);
    }
    Ads().ClearRequests();
    return out;
  }
  BaseMenu* Top() { return Menus().LiveMenu(Menus().NavigationStackPeek()); }
  // Presses the control of the top screen whose click runs `call` ("Gameplay.OnPause").
  void Press(const std::string& call) {
    BaseMenu* screen = Top();
    ASSERT_NE(screen, nullptr);
    for (Button* b : screen->Owner().GetComponentsInChildren<Button>())
      for (const Listener& l : b->onClick)
        if (l.component + "." + l.method == call && b->CanPress()) {
          b->Press();
          Frames(2);
          return;
        }
    FAIL() << "no control to press for " << call << " on " << screen->Owner().Path();
  }
  std::string Shift(const char* method) { return std::string(burger ? "BurgerScene." : "Gameplay.") + method; }
  // The shift's customers are all served, with the target earned.
  void PassTheShift() {
    auto* shift = dynamic_cast<ShiftController*>(Top());
    ASSERT_NE(shift, nullptr);
    shift->EarnedCoins->text = shift->targetCoins->text;
    std::string error;
    ASSERT_TRUE(engine->CallMethod(*shift, "OnGameEnd", Arg{}, &error)) << error;
    Frames(2);
  }

  bool burger;
};

class AdRequests : public ::testing::TestWithParam<bool> {};

// The table of the adverts each screen asks for, donut shop and burger shop.
TEST_P(AdRequests, EachScreenAsksForItsAdvertsWhereThePlayerIs) {
  const bool burger = GetParam();
  Screens g(burger);
  auto donutOnly = [&](Strings s) { return burger ? Strings{} : s; };
  EXPECT_EQ(g.Take(), Strings{"ShowBanner TopCenter"}) << "the main menu";
  g.Seconds(1.05);
  EXPECT_EQ(g.Take(), Strings{"ShowInterstitial"}) << "the loading cover, after a second";
  g.BackKey();
  // The quit dialog's own requests, then its AdsController's.
  EXPECT_EQ(g.Take(),
            (Strings{"ShowRectBanner BottomRight", "ShowInterstitial", "ShowBanner TopCenter", "ShowInterstitial"}))
      << "the quit dialog";
  SceneObject* note = g.MainMenu()->exitDialog->Find("AdNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->ActiveSelf()) << "the AdsController shows its advert note with the dialog";
  g.Press("MainMenuScene.OnNo");
  EXPECT_EQ(g.Take(), (Strings{"HideRectBanner", "ShowBanner TopCenter"}));
  EXPECT_FALSE(note->ActiveSelf());
  g.Seconds(1);

  g.Press("MainMenuScene.Play");
  EXPECT_EQ(g.Take(), Strings{}) << "the level selection";
  g.Level(burger, 1)->GetComponent<Button>()->Press();
  g.Frames(2);
  EXPECT_EQ(g.Take(), donutOnly({"ShowRectBanner BottomRight", "HideBanner", "HideRectBanner"})) << "a level started";
  g.Press(g.Shift("TutorialPlay"));
  EXPECT_EQ(g.Take(), donutOnly({"ShowRectBanner BottomRight"})) << "the briefing";
  g.Press(g.Shift("OnPlay"));
  EXPECT_EQ(g.Take(), donutOnly({"HideRectBanner"})) << "the briefing's play";

  g.Press(g.Shift("OnMarket"));
  EXPECT_EQ(g.Take(), donutOnly({"HideRectBanner"})) << "the market opens";
  g.Seconds(1);
  g.Press(g.Shift("OnMarketClose"));
  EXPECT_EQ(g.Take(), donutOnly({"ShowRectBanner BottomRight"})) << "the market closes";
  g.Seconds(1);

  g.Press(g.Shift("OnPause"));
  const Strings fullScreen =
      burger ? Strings{"ShowInterstitial"} : Strings{"ShowInterstitial", "ShowRectBanner BottomRight"};
  EXPECT_EQ(g.Take(), fullScreen) << "pause";
  g.Press(g.Shift("OnResume"));
  EXPECT_EQ(g.Take(), donutOnly({"HideRectBanner", "HideBanner"})) << "resume";

  g.PassTheShift();
  EXPECT_EQ(g.Take(), fullScreen) << "the pass panel";
  g.Seconds(3);
  g.Press(g.Shift("OnLevelPassNextButton"));
  EXPECT_EQ(g.Take(), donutOnly({"HideRectBanner"})) << "next";

  g.Level(burger, 1)->GetComponent<Button>()->Press();
  g.Frames(2);
  g.Take();
  g.Press(g.Shift("OnPlay"));
  g.Press(g.Shift("OnPause"));
  g.Take();
  g.Press(g.Shift("OnHomefromPause"));
  // The donut shop goes home to the main menu, which asks for its banner.
  EXPECT_EQ(g.Take(), donutOnly({"HideRectBanner", "ShowBanner TopCenter"})) << "home from the pause panel";
}

INSTANTIATE_TEST_SUITE_P(Shops, AdRequests, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Burger" : "Donut"; });

TEST(AdRequests, TheExitConfirmationHoldsTheRectangleWhileItIsUp) {
  Screens g(false);
  g.Take();
  g.Menus().PushMenu(GS::ExitPanel);
  g.Frames(1);
  EXPECT_EQ(g.Take(), Strings{"ShowRectBanner BottomRight"});
  g.Press("DummyScene.OnNo");
  EXPECT_EQ(g.Take(), Strings{"HideRectBanner"});
}

}  // namespace
}  // namespace snack
