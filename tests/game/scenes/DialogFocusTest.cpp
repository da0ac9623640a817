// The keyboard focus in the real game's dialogs, played through the driver:
// while a dialog is up, every place the focus can stand on is one of the
// dialog's own controls (none of the screen under it), the focus goes into
// the dialog when it opens, onto its main or safe answer where it has one,
// and comes back to where it was when the dialog goes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ui/Focus.h"
#include "engine/ui/UiQuery.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

class DialogFocusTest : public ::testing::Test {
 protected:
  Json Run(const std::string& line) { return game_.Run(line); }
  std::string Focus() { return game_.Focus(); }

  // Every place on screen lies in `dialog`, and so does every control Tab
  // goes through, twice round.
  void ExpectFocusOnlyIn(const std::string& dialog) {
    SCOPED_TRACE(dialog);
    SceneObject* box = game_.engine().Find(dialog);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->ActiveInHierarchy());
    const std::vector<ui::FocusPlace> places = ui::FocusPlaces(game_.engine());
    ASSERT_FALSE(places.empty()) << "the dialog has something to press";
    for (const ui::FocusPlace& p : places)
      EXPECT_TRUE(p.object->IsDescendantOf(*box)) << p.object->Path() << " is a place under the dialog";
    for (size_t i = 0; i < 2 * places.size(); ++i) {
      const std::string at = Run("key tab").Find("focus")->AsString();
      EXPECT_EQ(at.rfind(dialog + "/", 0), 0u) << "Tab went to " << at;
    }
  }

  // Tab until the focus is on `path`; false if it never comes.
  bool TabTo(const std::string& path) {
    for (int i = 0; i < 60; ++i) {
      if (Focus() == path) return true;
      Run("key tab");
    }
    return false;
  }

  RealGame game_{7, "Game", /*noAds*/ true};
};

TEST_F(DialogFocusTest, TheMainMenusExitDialogAndTheLevelSelectionsRewardDialog) {
  ASSERT_TRUE(game_.Started()) << game_.StartError();
  Run("advance 2.5");
  Run("key escape");
  Run("advance 0.6");
  EXPECT_EQ(Focus(), "Canvas/Root/MainMenu/ExitDialog/No") << "staying is the answer a key press lands on";
  ExpectFocusOnlyIn("Canvas/Root/MainMenu/ExitDialog");
  while (Focus() != "Canvas/Root/MainMenu/ExitDialog/No") Run("key tab");
  Run("key enter");
  EXPECT_EQ(Focus(), "Canvas/Root/MainMenu/Play") << "back to the menu's first control";

  Run("key enter");
  Run("advance 1");
  EXPECT_EQ(Focus(), "Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/DonutLevel1/1")
      << "the level to play next";
  Run("tap \"Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/DonutLevel2/2/2\"");
  Run("advance 0.6");
  Run("key tab");
  ExpectFocusOnlyIn("Canvas/Root/LevelSelection/DonutLevelReward");
}

TEST_F(DialogFocusTest, TheStartUpScreensTermsPanel) {
  RealGame startup(7, "", /*noAds*/ true);
  ASSERT_TRUE(startup.Started()) << startup.StartError();
  startup.Run("advance 1");
  const Json shown = startup.Run("key tab");
  EXPECT_EQ(shown.Find("focus")->AsString(), "Canvas/TermsPanel/Panel/No")
      << "a key lands on the answer that records nothing";
  SceneObject* panel = startup.engine().Find("Canvas/TermsPanel/Panel");
  ASSERT_NE(panel, nullptr);
  const std::vector<ui::FocusPlace> places = ui::FocusPlaces(startup.engine());
  std::vector<std::string> names;
  for (const ui::FocusPlace& p : places) {
    EXPECT_TRUE(p.object->IsDescendantOf(*panel)) << p.object->Path();
    names.push_back(p.object->name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Privacy", "TermsOfUse", "No", "Yes"}))
      << "both links of the text are places of their own";
}

class ShiftDialogFocus : public DialogFocusTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string Root() const { return std::string("Canvas/Root/") + (Burger() ? "BurgerShop" : "DonutShop"); }
  bool Burger() const { return std::string(GetParam()) == "burger"; }
};

TEST_P(ShiftDialogFocus, EveryPanelOfAShiftHoldsTheFocusWhileItIsUp) {
  ASSERT_TRUE(game_.Started()) << game_.StartError();
  Run("advance 2.5");
  Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  Run(std::string("start ") + GetParam() + " 1");
  for (const char* panel : {"tutorial", "briefing"}) {
    Run("advance 0.6");
    Run("key tab");
    ExpectFocusOnlyIn(Root() + "/Panels/" + panel);
    Run("key enter");
  }
  Run("advance 1");
  EXPECT_EQ(Focus(), Root() + "/Kitchen/Donut") << "the raw food, where a shift starts";

  Run("pad start");
  Run("advance 0.6");
  EXPECT_EQ(Focus(), Root() + "/Panels/pauseDialog/ResumeButton");
  ExpectFocusOnlyIn(Root() + "/Panels/pauseDialog");
  Run("pad start");
  Run("frames 2");
  EXPECT_EQ(Focus(), Root() + "/Kitchen/Donut") << "back where it was before the pause";

  // The market opens beside the kitchen, covering none of it: a key that
  // opens it takes the focus in, onto its first item for sale; its upgrade
  // dialog covers everything; closing each brings the focus back.
  Run("prefs set TotalCoins 1000");
  const std::string market = Root() + "/Panels/Market";
  ASSERT_TRUE(TabTo(Root() + "/TopBar/MarketButton"));
  Run("key enter");
  Run("advance 1");
  const std::string item = Focus();
  EXPECT_EQ(item.rfind(market + "/", 0), 0u) << item;
  SceneObject* panel = game_.engine().Find(market);
  ASSERT_NE(panel, nullptr);
  for (const ui::FocusPlace& p : ui::FocusPlaces(game_.engine()))
    if (!p.object->IsDescendantOf(*panel)) {
      const std::optional<RectF> over = ui::ScreenRect(*panel);
      ASSERT_TRUE(over);
      const Vec2 c{p.rect.x + p.rect.w / 2, p.rect.y + p.rect.h / 2};
      EXPECT_FALSE(over->Contains(c.x, c.y)) << p.object->Path() << " lies under the market";
    }
  Run("key enter");
  Run("advance 1");
  ExpectFocusOnlyIn(Root() + "/Panels/upgradeDialog");
  ASSERT_TRUE(TabTo(Root() + "/Panels/upgradeDialog/CloseButton"));
  Run("key enter");
  Run("frames 2");
  EXPECT_EQ(Focus(), item) << "back on the item the dialog was about";
  Run("key escape");
  Run("advance 1");
  EXPECT_EQ(Focus(), Root() + "/TopBar/MarketButton") << "back on the market's button";

  const Json state = Run("state");
  const int target = static_cast<int>(state.Find("target")->AsNumber());
  Run("set " + Root() + "/TopBar/EarnedCoins Text text \"" + std::to_string(target) + "\"");
  Run("call " + Root() + " ShiftController OnGameEnd");
  Run("advance 6");
  Run("key tab");
  ExpectFocusOnlyIn(Root() + "/Panels/levelPass");
}

INSTANTIATE_TEST_SUITE_P(Shops, ShiftDialogFocus, ::testing::Values("donut", "burger"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace snack::test
