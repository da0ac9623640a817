// A player's way through the market in the real game: coins earned in a
// shift buy an upgrade, the store on disk holds it, and the next shift's
// kitchen has it.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/campaign/ShiftPlayer.h"
#include "game/market/Market.h"
#include "game/shift/ShiftController.h"

namespace snack::test {
namespace {

using End = ShiftPlayer::End;

class MarketPlayThrough : public ::testing::TestWithParam<std::string> {
 protected:
  MarketPlayThrough() : p(77) {}
  void SetUp() override {
    ASSERT_TRUE(p.Started()) << p.errors.front();
    if (burger()) p.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  }
  bool burger() const { return GetParam() == "burger"; }
  std::string Root() const { return burger() ? "Canvas/Root/BurgerShop/" : "Canvas/Root/DonutShop/"; }
  void Tap(const std::string& path) {
    Json answer = p.Run("tap " + Root() + path);
    const Json* reached = answer.Find("reached");
    EXPECT_TRUE(reached && reached->IsBool() && reached->AsBool()) << path << " -> " << answer.Dump();
  }
  int TrayPrice() {
    SceneObject* label = p.engine().Find(Root() + "Panels/Market/Tray/PriceTag/Price");
    return label ? Market::ParseInt(label->GetComponent<Text>()->text).value_or(-1) : -1;
  }
  bool ExtraTraysShown() {
    ShiftController* s = ShiftController::Running(p.engine(), burger() ? Shop::Burger : Shop::Donut);
    return s && s->trays[2]->Parent()->ActiveSelf() && s->trays[3]->Parent()->ActiveSelf();
  }
  // The store as the file on disk has it.
  std::map<std::string, int32_t> OnDisk() {
    const Json answer = p.Run("prefs");
    std::ifstream file(answer.Find("file")->AsString());
    std::stringstream text;
    text << file.rdbuf();
    std::string problem;
    std::optional<PrefStore::Entries> entries = PrefStore::Parse(text.str(), problem);
    EXPECT_TRUE(entries.has_value()) << problem;
    return entries ? std::map<std::string, int32_t>(entries->begin(), entries->end())
                   : std::map<std::string, int32_t>{};
  }

  ShiftPlayer p;
};

TEST_P(MarketPlayThrough, CoinsEarnedInAShiftBuyTheTrayUpgradeThatTheNextShiftKeeps) {
  const std::string flag = burger() ? "TrayPlaceUpgrade" : "TrayUpgrade";
  const std::string places = burger() ? "B_or_HOnTray" : "DonutsOnTray";
  const std::string counter = burger() ? "UpgradeCountBurger" : "UpgradeCount";

  ASSERT_TRUE(p.StartShift(GetParam(), 1)) << p.Story();
  const int price = TrayPrice();
  ASSERT_GT(price, 5);
  // Five coins short before the shift: only what the shift pays makes it affordable.
  p.Run("prefs set TotalCoins " + std::to_string(price - 5));
  ASSERT_EQ(p.PlayShift(), End::Pass) << p.Story();
  const int coins = p.Pref("TotalCoins");
  ASSERT_GE(coins, price);
  p.Next();

  ASSERT_TRUE(p.StartShift(GetParam(), 2)) << p.Story();
  EXPECT_FALSE(ExtraTraysShown());
  Tap("TopBar/MarketButton");
  p.Run("advance 0.6");
  Tap("Panels/Market/Tray");
  p.Run("advance 0.5");
  Tap("Panels/upgradeDialog/Panel/BuyButton");
  EXPECT_TRUE(ExtraTraysShown()) << "at once";
  Tap("Panels/Market/CloseButton");
  p.Run("advance 0.6");

  std::map<std::string, int32_t> disk = OnDisk();
  EXPECT_EQ(disk[flag], 1);
  EXPECT_EQ(disk[places], 4);
  EXPECT_EQ(disk["TotalCoins"], coins - price);
  EXPECT_EQ(disk[counter], 1);

  // The next shift sets its kitchen up with four tray places and is played on them.
  ASSERT_TRUE(p.StartShift(GetParam(), 2)) << p.Story();
  EXPECT_TRUE(ExtraTraysShown()) << "the next shift";
  EXPECT_EQ(p.PlayShift(), End::Pass) << p.Story();
  EXPECT_TRUE(p.errors.empty()) << p.Story();
}

INSTANTIATE_TEST_SUITE_P(BothShops, MarketPlayThrough, ::testing::Values("donut", "burger"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace snack::test
