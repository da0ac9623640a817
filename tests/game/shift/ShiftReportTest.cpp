/*
 * Compares the JSON report of a shift with the labels, pictures and objects of the running
 * controller, several of which the test sets by hand. State() takes a fresh report on each call,
 * so the tests call it again after changing the shift. The last steps follow the report through
 * pause and home, back to the answer given when no shift is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameDriver.h"
#include "game/shift/ShiftScene.h"

namespace snack::test {
namespace {

using SC = ShiftController;

// The report is written into an object the caller supplies, so an empty one is made first.
Json State(ShiftScene& scene) {
  Json state = Json::MakeObject();
  ReportShiftState(scene.e, state);
  return state;
}

// Keeps the array's order, which counts: recipes and panels are compared item by item.
std::vector<std::string> Strings(const Json& array) {
  std::vector<std::string> out;
  for (const Json& j : array.AsArray()) out.push_back(j.AsString());
  return out;
}

// The scene holds a controller here, but its screen is an inactive template, which does not count
// as a running shift. The shop key must be present with a null value, while the customers key must
// be absent.
TEST(ShiftReport, NoShiftOnScreenReportsNoShop) {
  ShiftScene scene{Shop::Donut};
  Json state = State(scene);
  ASSERT_NE(state.Find("shop"), nullptr);
  EXPECT_TRUE(state.Find("shop")->IsNull());
  EXPECT_EQ(state.Find("customers"), nullptr);
}

TEST(ShiftReport, ALiveShiftReportsItsCountersPanelsAndCustomers) {
  ShiftScene scene{Shop::Burger};
  scene.SelectLevel(7, 5);
  ShiftController& s = scene.StartThroughMenus();
  Json state = State(scene);
  EXPECT_EQ(state.Find("shop")->AsString(), "burger");
  EXPECT_EQ(Strings(*state.Find("panels")), (std::vector<std::string>{"briefing"}));

  s.setUp.OnPlay();
  // Three seconds are enough for the first customer's patience to drop below 1 and too few for a
  // second customer, so customersServed stays at 1.
  scene.t.Run(3);
  // These values go straight onto the screen's objects without any sale, so the report can match
  // them (14, 2, 0.35 and one star) just by reading those objects.
  SetLabel(s.EarnedCoins, 14);
  SetLabel(s.rewardCoins, 2);
  ImageOf(s.levelProgressBar)->SetFillAmount(0.35f);
  s.starOne->SetActive(true);
  CustomerProperties& right = ShiftScene::Props(s, 0);
  // Ticking the second of three items should give delivered as false, true, false, which also
  // catches a report that lists the ticks in reverse or shifted.
  right.matchedTicks[kTypeThreeSecond]->SetActive(true);
  state = State(scene);

  EXPECT_EQ(state.Find("level")->AsNumber(), 7);
  EXPECT_EQ(state.Find("totalCustomers")->AsNumber(), 5);
  EXPECT_EQ(state.Find("customersServed")->AsNumber(), 1);
  EXPECT_EQ(state.Find("objective")->AsNumber(), scene.gm->levelObjective);
  EXPECT_EQ(state.Find("target")->AsNumber(), LabelInt(s.targetCoins));
  EXPECT_FLOAT_EQ(static_cast<float>(state.Find("starTarget")->AsNumber()), std::stof(s.targetCoinsForStars->text));
  EXPECT_EQ(state.Find("earned")->AsNumber(), 14);
  EXPECT_EQ(state.Find("tips")->AsNumber(), 2);
  EXPECT_FLOAT_EQ(static_cast<float>(state.Find("progress")->AsNumber()), 0.35f);
  EXPECT_EQ(state.Find("stars")->AsNumber(), 1);
  EXPECT_TRUE(state.Find("panels")->AsArray().empty());

  const Json::Array& customers = state.Find("customers")->AsArray();
  ASSERT_EQ(customers.size(), 3u);
  std::vector<std::string> windows;
  for (const Json& c : customers) windows.push_back(c.Find("window")->AsString());
  EXPECT_EQ(windows, (std::vector<std::string>{"Right", "Middle", "Left"}));
  const Json& r = customers[0];
  EXPECT_TRUE(r.Find("engaged")->AsBool());
  EXPECT_EQ(r.Find("character")->AsNumber(), 1);
  EXPECT_EQ(Strings(*r.Find("recipe")), ShiftScene::Recipe(s, 0));
  ASSERT_EQ(r.Find("recipe")->AsArray().size(), 3u);
  const Json::Array& delivered = r.Find("delivered")->AsArray();
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ((std::vector<bool>{delivered[0].AsBool(), delivered[1].AsBool(), delivered[2].AsBool()}),
            (std::vector<bool>{false, true, false}));
  EXPECT_FLOAT_EQ(static_cast<float>(r.Find("patience")->AsNumber()), ImageOf(s.rightCustomerTimer)->FillAmount());
  EXPECT_LT(r.Find("patience")->AsNumber(), 1.0) << "the countdown is running";

  // An empty window still has its entry in the list: a null character, an empty recipe and full
  // patience.
  const Json& left = customers[2];
  EXPECT_FALSE(left.Find("engaged")->AsBool());
  EXPECT_TRUE(left.Find("character")->IsNull());
  EXPECT_TRUE(left.Find("recipe")->AsArray().empty());
  EXPECT_EQ(left.Find("patience")->AsNumber(), 1.0);

  s.setUp.OnPause();
  EXPECT_EQ(Strings(*State(scene).Find("panels")), (std::vector<std::string>{"pauseDialog"}));
  s.setUp.OnHomefromPause();
  // The live copy goes away during the frame after home, so the report is taken after it.
  scene.Frame();
  EXPECT_TRUE(State(scene).Find("shop")->IsNull()) << "the screen is gone";
}

TEST(ShiftReport, TheDonutShopIsReportedByItsName) {
  ShiftScene scene{Shop::Donut};
  scene.StartThroughMenus();
  EXPECT_EQ(State(scene).Find("shop")->AsString(), "donut");
}

}  // namespace
}  // namespace snack::test
