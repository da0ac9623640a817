// The coin counts of both shop screens as the game loads them: every count fits
// on one line at the largest value a player reaches, and a count beside an icon
// keeps clear of it at every value, wherever its alignment makes it grow.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backends/raster/TextRasterizer.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameEngine.h"

namespace snack::test {
namespace {

// The widest count the gallery and this test look at: 99,999 coins.
constexpr const char* kWidest = "99999";
// The least space between a count's box and its icon, in logical pixels.
constexpr float kGap = 8;

// A count and the icon beside it, both below the shop screen's root.
struct Beside {
  std::string count;
  std::string icon;
};

std::vector<Beside> CountsBesideIcons(const std::vector<std::string>& marketItems) {
  std::vector<Beside> out = {
      {"TopBar/EarnedCoins", "TopBar/CoinsIcon"},
      {"TopBar/targetCoins", "TopBar/CustomersIcon"},  // the next group's icon follows the target
      {"TopBar/rewardCoins", "TopBar/TipsIcon"},
      {"Panels/briefing/briefing_TargetCoins", "Panels/briefing/GoalCoinsIcon"},
      {"Panels/pauseDialog/TargetCoins", "Panels/pauseDialog/TargetIcon"},
      {"Panels/levelFail/levelFail_EarnedCoins", "Panels/levelFail/EarnedIcon"},
      {"Panels/levelPass/levelPass_EarnedCoins", "Panels/levelPass/CoinsIcon"},
      {"Panels/Market/TotalCoinsBG/TotalCoins", "Panels/Market/TotalCoinsBG/CoinIcon"},
      {"Panels/upgradeDialog/Panel/Price", "Panels/upgradeDialog/Panel/PriceIcon"},
  };
  // The dialog's before and after values show one of four icons, whichever the upgrade needs.
  for (const char* value : {"BeforeValue", "AfterValue"})
    for (const char* icon : {"CoinImage", "Shake", "Tray", "Burner"})
      out.push_back({std::string("Panels/upgradeDialog/Panel/") + value,
                     std::string("Panels/upgradeDialog/Panel/") + value + "/" + icon});
  for (const std::string& item : marketItems)
    out.push_back({"Panels/Market/" + item + "/PriceTag/Price", "Panels/Market/" + item + "/PriceTag/Coinimage"});
  return out;
}

// Counts shown as "earned / target", without an icon of their own.
const std::vector<std::string> kFractions = {
    "Panels/pauseDialog/GoalCoins/EarnedCoins", "Panels/pauseDialog/GoalCoins/TotalCoins",
    "Panels/levelFail/Goal/levelFail_GoalEarnedCoins", "Panels/levelFail/Goal/levelFail_TargetCoins"};

struct ShopCase {
  const char* prefab;
  std::vector<std::string> marketItems;
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.prefab; }

// Where an object's picture or label box lies, in logical pixels (y up).
struct Box {
  float left, right, bottom, top;
};

Box BoxOf(const SceneObject& o, Vec2 size) {
  Vec3 at = o.Position();
  Vec3 scale = o.LossyScale();
  float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
  return {at.x - w / 2, at.x + w / 2, at.y - h / 2, at.y + h / 2};
}

// The horizontal space between two boxes side by side; negative when they overlap.
float GapBetween(const Box& a, const Box& b) { return std::max(b.left - a.right, a.left - b.right); }

bool SameRow(const Box& a, const Box& b) { return a.bottom < b.top && b.bottom < a.top; }

class CoinCountsTest : public ::testing::TestWithParam<ShopCase> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(text_.Ready(&error)) << error;
    SceneObject* canvas = engine_->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* root = engine_->CreateObject("Root", canvas);
    root->tag = "Root";
    try {
      screen_ = engine_->loader().InstantiatePrefab(GetParam().prefab, root);
    } catch (const SceneError& e) {
      FAIL() << e.what();
    }
  }

  SceneObject* At(const std::string& path) const {
    SceneObject* o = screen_->Find(path);
    EXPECT_NE(o, nullptr) << GetParam().prefab << " has no object " << path;
    return o;
  }

  // How wide the widest count is in a label's lettering.
  float WidestIn(const Text& label) {
    DrawText t;
    t.text = kWidest;
    t.size = label.fontSize;
    t.bold = label.bold;
    t.wrap = false;
    t.box = {0, 0, 10000, 1000};
    return text_.Measure(t).x;
  }

  GameEngine engine_{SNACK_SOURCE_ASSETS};
  TextRasterizer text_{TextRasterizer::kGameFamily};
  SceneObject* screen_ = nullptr;
};

TEST_P(CoinCountsTest, EveryCountFitsOnOneLineAtTheWidestValue) {
  std::vector<std::string> counts = kFractions;
  for (const Beside& b : CountsBesideIcons(GetParam().marketItems)) counts.push_back(b.count);
  for (const std::string& path : counts) {
    SCOPED_TRACE(path);
    SceneObject* o = At(path);
    ASSERT_NE(o, nullptr);
    auto* label = o->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_LE(WidestIn(*label), label->size.x * std::abs(o->LossyScale().x))
        << "\"" << kWidest << "\" is clipped or broken in two";
  }
}

TEST_P(CoinCountsTest, ACountBesideItsIconKeepsClearOfIt) {
  for (const Beside& b : CountsBesideIcons(GetParam().marketItems)) {
    SCOPED_TRACE(b.count + " beside " + b.icon);
    SceneObject* count = At(b.count);
    SceneObject* icon = At(b.icon);
    ASSERT_TRUE(count && icon);
    auto* label = count->GetComponent<Text>();
    auto* picture = icon->GetComponent<Image>();
    ASSERT_TRUE(label && picture);
    Box text = BoxOf(*count, label->size);
    Box pic = BoxOf(*icon, picture->DrawnSize());
    ASSERT_TRUE(SameRow(text, pic)) << "not side by side";
    // The label is drawn inside its box, so a box clear of the icon keeps every
    // count that fits in it (all of them, above) clear too.
    EXPECT_GE(GapBetween(text, pic), kGap);
  }
}

INSTANTIATE_TEST_SUITE_P(BothShops, CoinCountsTest,
                         ::testing::Values(ShopCase{"DonutShop",
                                                    {"Strawberry", "Chocolate", "Sprinkles", "Marshmallows", "Tray",
                                                     "Donuts", "Blender", "Shake", "Churo", "DonutsPrice"}},
                                           ShopCase{"BurgerShop",
                                                    {"Cheese", "Chocolate", "Sprinkles", "Tray", "Donuts", "Blender",
                                                     "Shake", "Churo", "DonutsPrice"}}),
                         [](const auto& info) { return std::string(info.param.prefab); });

}  // namespace
}  // namespace snack::test
