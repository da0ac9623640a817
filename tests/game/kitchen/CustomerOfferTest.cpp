#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/KitchenScene.h"

namespace snack {
namespace {

using test::KitchenScene;

// A plain donut lies on tray slot One, ready to be offered.
struct DonutOnTray : ::testing::Test {
  KitchenScene k{Shop::Donut, 2, 2};
  void SetUp() override {
    k.CookAndTap();
    ASSERT_EQ(k.Code(k.trays[0]), "D");
  }
  ItemProperty* bin() { return k.dustbin->GetComponent<ItemProperty>(); }
};

struct OfferCase {
  std::string name;
  std::vector<int32_t> order;      // arrival list, customer numbers
  std::vector<std::string> wants;  // per window Right, Middle, Left: the code, or "" for no customer
  int servedWindow;                // -1: nobody takes the donut
};

class OfferOrder : public DonutOnTray, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferOrder, TheEarliestArrivalWhoseRecipeFitsTakesIt) {
  const OfferCase& c = GetParam();
  for (size_t w = 0; w < 3; ++w)
    if (!c.wants[w].empty()) k.Wants(w, c.wants[w]);
  k.order->Order = c.order;

  ASSERT_TRUE(k.Tap(k.trays[0]));
  for (size_t w = 0; w < 3; ++w) EXPECT_EQ(k.Served(w), static_cast<int>(w) == c.servedWindow) << "window " << w;
  const bool taken = c.servedWindow >= 0;
  EXPECT_EQ(k.shift->handled, taken);
  EXPECT_EQ(k.trays[0]->ActiveSelf(), !taken);
  EXPECT_EQ(k.OnTray(), taken ? 0 : 1);
  EXPECT_EQ(k.TickShown(k.trays[0]), !taken) << "a served item keeps no tick";
  // A taken item leaves nothing to throw away; one nobody wanted arms the dustbin.
  EXPECT_EQ(bin()->lastObject.get(), taken ? k.dustbin : k.trays[0]);
}

INSTANTIATE_TEST_SUITE_P(Donut, OfferOrder,
                         ::testing::Values(OfferCase{"LeftArrivedFirst", {3, 1, 0}, {"D", "", "D"}, 2},
                                           OfferCase{"FirstArrivalWantsSomethingElse", {3, 1, 0}, {"D", "", "DC"}, 0},
                                           OfferCase{"EmptyFirstEntry", {0, 2, 1}, {"D", "D", ""}, 1},
                                           OfferCase{"RecipeBubbleNotShown", {1, 2, 0}, {"", "D", ""}, 1},
                                           OfferCase{"NobodyWantsIt", {1, 2, 3}, {"DC", "DS", "DSM"}, -1},
                                           OfferCase{"NobodyWaits", {0, 0, 0}, {"", "", ""}, -1},
                                           OfferCase{"ArrivalListOutOfRange", {7, -1, 2}, {"D", "D", ""}, 1}),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(DonutOnTray, AWindowWhoseBubbleIsHiddenIsSkipped) {
  k.Wants(0, "D");
  k.windows[0]->SetActive(false);
  k.order->Order = {1, 0, 0};
  k.Tap(k.trays[0]);
  EXPECT_FALSE(k.Served(0));
  EXPECT_TRUE(k.trays[0]->ActiveSelf());
}

// The offer clears the flag first, so a consumed earlier tap does not stop it.
TEST_F(DonutOnTray, TheOfferStartsWithTheFlagCleared) {
  k.shift->handled = true;
  k.Tap(k.trays[0]);
  EXPECT_FALSE(k.shift->handled);
  EXPECT_EQ(bin()->lastObject.get(), k.trays[0]);
}

class MachineProductOffer : public ::testing::TestWithParam<Shop> {};

TEST_P(MachineProductOffer, ServedShakeAndChocoRestartTheirMachines) {
  KitchenScene k(GetParam(), 2, 2, 1);
  k.StartMachines();
  k.RunFor(20);
  ASSERT_TRUE(k.shakes[0]->ActiveSelf());
  ASSERT_TRUE(k.choco->ActiveSelf());
  k.Wants(0, "Drink");
  k.Wants(1, k.Code(k.choco));
  k.order->Order = {1, 2, 0};

  k.Tap(k.shakes[0]);
  EXPECT_TRUE(k.Served(0));
  EXPECT_FALSE(k.shakes[0]->ActiveSelf());
  EXPECT_TRUE(k.shift->IsInvoking("IceCreamShakeMaking"));
  k.Tap(k.choco);
  EXPECT_TRUE(k.Served(1));
  EXPECT_FALSE(k.choco->ActiveSelf());
  EXPECT_TRUE(k.chipsBar->ActiveSelf());
  EXPECT_TRUE(k.shift->IsInvoking("ChocoMaking"));
}

INSTANTIATE_TEST_SUITE_P(BothShops, MachineProductOffer, ::testing::Values(Shop::Donut, Shop::Burger));

TEST(BurgerOffer, ABareBunIsNotServedAsTheBurgerThatLayThereBefore) {
  KitchenScene k(Shop::Burger, 2, 2);
  k.Tap("Burger");
  k.CookAndTap("Donut");
  k.Wants(0, "D");
  k.order->Order = {1, 0, 0};
  k.Tap(k.trays[0]);
  ASSERT_TRUE(k.Served(0));
  EXPECT_FALSE(k.TickShown(k.trays[0])) << "the tick is not left on the emptied slot";
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_EQ(k.Buns(), 0);

  // A new bun on the same slot, and the next customer wants a burger too.
  k.Select("Burger");
  ASSERT_TRUE(k.trays[0]->ActiveSelf());
  k.customerSlots[1]->Find("Matched")->SetActive(false);
  k.Wants(1, "D");
  k.order->Order = {2, 0, 0};
  k.Tap(k.trays[0]);
  EXPECT_FALSE(k.Served(1));
  EXPECT_TRUE(k.trays[0]->ActiveSelf());
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_EQ(k.Buns(), 1);
}

// One cookie per window: it refills that customer's patience and is gone.
TEST(Cookie, RefillsItsWindowsPatienceOnce) {
  KitchenScene k(Shop::Donut);
  k.Wants(2, "D");
  ASSERT_EQ(k.Patience(2), 0.5f);
  ASSERT_TRUE(k.Tap(k.cookies[2]));
  EXPECT_EQ(k.Patience(2), 1.0f);
  EXPECT_EQ(k.Patience(0), 0.5f);
  EXPECT_FALSE(k.cookies[2]->ActiveSelf());
  EXPECT_FALSE(k.Tap(k.cookies[2]));
  EXPECT_FALSE(k.Served(2)) << "the recipe is untouched";
}

}  // namespace
}  // namespace snack
