// A dialog that opens over another panel, in the real game played through the
// driver: the rating prompt over the pass panel, the upgrade dialog over the
// market. The panel below is dimmed, its controls take no taps (the driver's tap
// is a real pointer press through hit testing), and the two never show two
// ribbons or two close buttons over each other.

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/ui/PlacedGraphic.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

struct ShopCase {
  const char* shop;  // as the driver's start command names it
  const char* root;
  const char* item;  // a market item the player can afford
  const char* otherItem;
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.shop; }

class StackedDialogsTest : public ::testing::TestWithParam<ShopCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.Started()) << game_.StartError();
    Run("advance 2.5");
    Run("prefs set UNLOCKED_LEVELS_BURGER 1");
    Run(std::string("start ") + GetParam().shop + " 1");
    for (const char* panel : {"tutorial", "briefing"}) {
      Run("advance 0.6");
      Tap(std::string("Panels/") + panel + "/PlayButton");
    }
  }

  std::string Path(const std::string& below) const { return std::string(GetParam().root) + "/" + below; }
  Json Run(const std::string& line) { return game_.Run(line); }
  Json Tap(const std::string& below) { return Run("tap " + Path(below)); }

  // Taps a control; whether the press reached one that reacts.
  bool Reacts(const std::string& below) {
    const Json answer = Tap(below);
    const Json* handler = answer.Find("handler");
    return handler && !handler->IsNull();
  }

  // Taps a control and expects the press to reach nothing, because the dialog
  // above catches it.
  void ExpectCovered(const std::string& below, const std::string& dialog) {
    SCOPED_TRACE(below);
    Json answer = Tap(below);
    EXPECT_TRUE(answer.Find("handler")->IsNull()) << answer.Dump();
    const Json* caught = answer.Find("caught");
    ASSERT_TRUE(caught && caught->IsString()) << answer.Dump();
    EXPECT_EQ(caught->AsString().rfind(Path(dialog) + "/", 0), 0u) << "caught by " << caught->AsString();
  }

  bool Shown(const std::string& panel) {
    const Json state = Run("state");
    for (const Json& p : state.Find("panels")->AsArray())
      if (p.AsString() == panel) return true;
    return false;
  }
  std::string Screen() {
    const Json state = Run("state");
    return state.Find("screen")->AsString();
  }

  // Where an object lies on the screen, [x, y, w, h].
  RectF Rect(const std::string& below) {
    const Json answer = Run("get " + Path(below));
    const Json::Array& r = answer.Find("screenRect")->AsArray();
    auto at = [&](size_t i) { return static_cast<float>(r.at(i).AsNumber()); };
    return {at(0), at(1), at(2), at(3)};
  }
  void ExpectApart(const std::string& a, const std::string& b) {
    RectF p = Rect(a), q = Rect(b);
    bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
    EXPECT_FALSE(overlap) << a << " [" << p.x << ", " << p.y << ", " << p.w << ", " << p.h << "] lies over " << b
                          << " [" << q.x << ", " << q.y << ", " << q.w << ", " << q.h << "]";
  }

  // In drawing order, every graphic of `lower` comes before the first one of
  // `dimming`, and that one before every graphic of `dialog`'s `card`.
  void ExpectDimmedBetween(const std::string& lower, const std::string& dimming, const std::string& card) {
    Engine& engine = game_.engine();
    SceneObject* below = engine.Find(Path(lower));
    SceneObject* dim = engine.Find(Path(dimming));
    SceneObject* top = engine.Find(Path(card));
    ASSERT_TRUE(below && dim && top);
    int lastBelow = -1, dimAt = -1, firstTop = -1;
    auto placed = ui::PlaceGraphics(engine, ui::GraphicSet::Drawn);
    for (int i = 0; i < static_cast<int>(placed.size()); ++i) {
      const SceneObject& owner = placed[static_cast<size_t>(i)].component->Owner();
      if (&owner == below || owner.IsDescendantOf(*below)) lastBelow = i;
      if (&owner == dim && dimAt < 0) dimAt = i;
      if ((&owner == top || owner.IsDescendantOf(*top)) && firstTop < 0) firstTop = i;
    }
    ASSERT_GE(dimAt, 0) << dimming << " is not drawn";
    EXPECT_LT(lastBelow, dimAt) << lower << " is drawn over the dimming";
    EXPECT_LT(dimAt, firstTop) << card << " is dimmed too";
  }

  RealGame game_{7, "Game", /*noAds*/ true};
};

TEST_P(StackedDialogsTest, TheRatingPromptDimsThePassPanelAndTakesItsTaps) {
  // The prompt comes 5 s after every second pass since the game started.
  Run("set GameManager GameManager rateUsCount 1");
  const Json state = Run("state");
  const int target = static_cast<int>(state.Find("target")->AsNumber());
  Run("set " + Path("TopBar/EarnedCoins") + " Text text \"" + std::to_string(target) + "\"");
  Run("call " + std::string(GetParam().root) + " ShiftController OnGameEnd");
  Run("advance 6");
  ASSERT_TRUE(Shown("levelPass"));
  ASSERT_TRUE(Shown("RateUsDialog"));

  ExpectDimmedBetween("Panels/levelPass", "Panels/RateUsDialog/Dim", "Panels/RateUsDialog/Card");
  ExpectApart("Panels/levelPass/Ribbon", "Panels/RateUsDialog/Ribbon");

  ExpectCovered("Panels/levelPass/NextButton", "Panels/RateUsDialog");
  EXPECT_EQ(Screen(), GetParam().shop == std::string("donut") ? "GamePlayScene" : "BurgerScene");
  EXPECT_TRUE(Shown("RateUsDialog"));

  // Once the prompt is answered, the pass panel takes its taps again.
  EXPECT_TRUE(Reacts("Panels/RateUsDialog/LaterButton"));
  EXPECT_FALSE(Shown("RateUsDialog"));
  EXPECT_TRUE(Reacts("Panels/levelPass/NextButton"));
  Run("frames 2");
  EXPECT_EQ(Screen(), "SelectionScene");
}

TEST_P(StackedDialogsTest, TheUpgradeDialogDimsTheMarketAndTakesItsTaps) {
  Run("prefs set TotalCoins 500");
  Tap("TopBar/MarketButton");
  Run("advance 0.8");
  Tap(std::string("Panels/Market/") + GetParam().item);
  Run("advance 0.8");
  ASSERT_TRUE(Shown("upgradeDialog"));
  const std::string title = Run("get " + Path("Panels/upgradeDialog/Panel/Tag")).Dump();

  ExpectDimmedBetween("Panels/Market", "Panels/upgradeDialog/Dim", "Panels/upgradeDialog/Card");
  ExpectApart("Panels/Market/Ribbon", "Panels/upgradeDialog/Ribbon");
  ExpectApart("Panels/Market/CloseButton", "Panels/upgradeDialog/CloseButton");

  ExpectCovered("Panels/Market/CloseButton", "Panels/upgradeDialog");
  ExpectCovered(std::string("Panels/Market/") + GetParam().otherItem, "Panels/upgradeDialog");
  Run("advance 0.8");
  EXPECT_TRUE(Shown("Market"));
  EXPECT_TRUE(Shown("upgradeDialog"));
  EXPECT_EQ(Run("get " + Path("Panels/upgradeDialog/Panel/Tag")).Dump(), title) << "another item reached the dialog";

  EXPECT_TRUE(Reacts("Panels/upgradeDialog/CloseButton"));
  EXPECT_FALSE(Shown("upgradeDialog"));
  EXPECT_TRUE(Reacts("Panels/Market/CloseButton"));
  Run("advance 0.8");
  EXPECT_FALSE(Shown("Market"));
}

INSTANTIATE_TEST_SUITE_P(BothShops, StackedDialogsTest,
                         ::testing::Values(ShopCase{"donut", "Canvas/Root/DonutShop", "Strawberry", "Chocolate"},
                                           ShopCase{"burger", "Canvas/Root/BurgerShop", "Cheese", "Chocolate"}),
                         [](const auto& info) { return std::string(info.param.shop); });

}  // namespace
}  // namespace snack::test
