/*
 * Throws food from tray slots and burner places into the dustbin and checks what is left behind:
 * hidden pictures, cleared flags, lowered counts and a lid that blocks the button while it moves.
 * Some tests go through taps, while others call IntoTheDustbin directly, which also gets past a
 * disabled button. Where a slot is filled by hand, the tray count in the game manager is set with
 * it, because the throw lowers that count.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/kitchen/KitchenScene.h"

namespace snack {
namespace {

using test::KitchenScene;

// The button is disabled from the throw until the lid routine ends, so this also tells whether a
// routine has started.
bool BinTappable(const KitchenScene& k) { return k.dustbin->GetComponent<Button>()->interactable; }
Tween* Lid(const KitchenScene& k) { return k.dustbin->Find("Cap")->GetComponent<TweenPosition>(); }
SpriteAnimator* BinAnim(const KitchenScene& k) { return k.dustbin->GetComponent<SpriteAnimator>(); }

// The timeline from the tap: the lid opens at once, the bin's animation is on at 1 s, the lid is
// closing at 2 s, and at 3 s the animation stops and the button works again.
TEST(Dustbin, GlazedDonutGoesInAndTheLidTakesThreeSeconds) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.CookAndTap();
  k.Tap("ChocolateFlavour");
  k.Tap(k.trays[0]);  // arms the dustbin; no customer waits
  ASSERT_EQ(k.dustbin->GetComponent<ItemProperty>()->lastObject.get(), k.trays[0]);

  ASSERT_TRUE(k.Tap(k.dustbin));
  const Ticks t = k.Now();
  EXPECT_FALSE(k.trays[0]->ActiveSelf());
  EXPECT_FALSE(k.ChildShown(k.trays[0], "Chocolate"));
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_EQ(k.gm->tickCount, 0) << "the throw resets the count the dustbin's tap set";
  EXPECT_FALSE(BinTappable(k));
  EXPECT_TRUE(Lid(k)->IsEnabled());
  EXPECT_FALSE(Lid(k)->IsReversed()) << "the lid opens";
  EXPECT_FALSE(k.Tap(k.dustbin)) << "taps on the dustbin do nothing while the lid moves";

  k.RunUntil(t, 1);
  EXPECT_TRUE(BinAnim(k)->IsEnabled());
  k.RunUntil(t, 2);
  EXPECT_TRUE(Lid(k)->IsReversed()) << "the lid closes";
  // One frame before the third second at 60 frames per second, so the button's release is pinned
  // to the exact frame.
  k.RunUntil(t, 3 - 1.0 / 60);
  EXPECT_FALSE(BinTappable(k));
  k.RunUntil(t, 3);
  EXPECT_TRUE(BinTappable(k));
  EXPECT_FALSE(BinAnim(k)->IsEnabled());
}

TEST(Dustbin, ThrowingAwayHidesTheDustbinTick) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.trays[1]->SetActive(true);
  k.gm->currentDonutsOnTray = 1;
  k.dustbin->Find("Tick")->SetActive(true);
  k.gm->tickCount = 1;
  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[1], k.dustbin);
  EXPECT_FALSE(k.TickShown(k.dustbin));
  EXPECT_EQ(k.gm->tickCount, 0);
  EXPECT_EQ(k.SoundsNamed("tap"), 0) << "throwing away plays no sound";
}

// The throws come at 0 s and 1.5 s. The second routine would end at 4.5 s, yet the button is free
// at 3 s, when the first one ends.
TEST(Dustbin, EachOpeningRunsItsOwnRoutineAndTheFirstToEndFreesTheButton) {
  KitchenScene k(Shop::Donut, 2, 4);
  for (size_t i = 0; i < 2; ++i) k.trays[i]->SetActive(true);
  k.gm->currentDonutsOnTray = 2;
  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[0], k.dustbin);
  const Ticks t = k.Now();
  k.RunFor(1.5);
  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[1], k.dustbin);
  EXPECT_EQ(k.OnTray(), 0);
  k.RunUntil(t, 3);
  EXPECT_TRUE(BinTappable(k));
}

TEST(Dustbin, BurnedFoodGoesInCookedFoodDoesNot) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.PutOnFryer();
  k.Cook();
  k.shift->kitchen.dustbin.IntoTheDustbin(k.burners[0], k.dustbin);
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
  EXPECT_TRUE(BinTappable(k));

  // Burning takes 10.3 s from the moment the food is cooked (5.2 s to 15.5 s in the fryer's
  // timings), so 10.4 s is just enough.
  k.RunFor(10.4);
  ASSERT_TRUE(k.shift->burnedDonut[0]);
  k.shift->kitchen.dustbin.IntoTheDustbin(k.burners[0], k.dustbin);
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
  EXPECT_FALSE(k.shift->burnedDonut[0]);
  EXPECT_EQ(k.OnBurner(), 0);
  EXPECT_EQ(k.FoodLook(0), k.cooked) << "the place gets its plain look back";
  EXPECT_FALSE(BinTappable(k));
  // The place is free again and cooks a new donut from raw.
  k.RunFor(3);
  k.PutOnFryer();
  EXPECT_TRUE(k.burners[0]->ActiveSelf());
  EXPECT_EQ(k.OnBurner(), 1);
}

struct BurgerBurnedCase {
  std::string raw;
  std::string child;
};

class BurgerBurned : public ::testing::TestWithParam<BurgerBurnedCase> {};

// Resets have to cover both foods, since a burger-shop place holds a patty and a sausage as
// separate children. The next item put on is the other food, so a child left showing would be seen
// beside it.
TEST_P(BurgerBurned, ThrownAwayFoodLeavesThePlaceClean) {
  KitchenScene k(Shop::Burger, 2, 2);
  k.PutOnFryer(GetParam().raw);
  k.RunFor(15.6);
  ASSERT_TRUE(k.shift->burnedDonut[0]);
  k.shift->kitchen.dustbin.IntoTheDustbin(k.burners[0], k.dustbin);
  EXPECT_FALSE(k.burners[0]->ActiveSelf());
  EXPECT_FALSE(k.ChildShown(k.burners[0], GetParam().child));
  EXPECT_FALSE(k.ChildShown(k.burners[0], "SmokeParticle"));
  SceneObject* food = k.burners[0]->Find(GetParam().child);
  EXPECT_EQ(food->GetComponent<Image>()->sprite, GetParam().raw == "Donut" ? k.cooked : k.cookedHotDog);
  EXPECT_EQ(k.OnBurner(), 0);
  // The next raw item shows only its own food.
  k.PutOnFryer(GetParam().raw == "Donut" ? "HotDogMeat" : "Donut");
  EXPECT_EQ(k.ChildShown(k.burners[0], "Pati"), GetParam().raw != "Donut");
  EXPECT_EQ(k.ChildShown(k.burners[0], "HotDog"), GetParam().raw == "Donut");
}

INSTANTIATE_TEST_SUITE_P(Burger, BurgerBurned,
                         ::testing::Values(BurgerBurnedCase{"Donut", "Pati"},
                                           BurgerBurnedCase{"HotDogMeat", "HotDog"}));

// Buns and food are counted apart: two buns and one patty give 2 and 1. Throwing the bare bun
// lowers only the bun count, to 1 and 1; throwing the burger lowers both to 0.
TEST(Dustbin, BurgerTraySlotCountsOffItsBunAndFood) {
  KitchenScene k(Shop::Burger, 2, 4);
  k.Tap("Burger");
  k.Tap("HotDog");
  k.CookAndTap("Donut");
  ASSERT_EQ(k.Buns(), 2);
  ASSERT_EQ(k.OnTray(), 1);

  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[1], k.dustbin);  // a bare hot-dog bun
  EXPECT_EQ(k.Buns(), 1);
  EXPECT_EQ(k.OnTray(), 1);
  EXPECT_FALSE(k.shift->isHotDogPlaced[1]);
  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[0], k.dustbin);  // a burger
  EXPECT_EQ(k.Buns(), 0);
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_FALSE(k.shift->isBurgerPlaced[0]);
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(k.trays[0]->GetChild(i)->ActiveSelf()) << i;
}

TEST(Dustbin, AnEmptiedTraySlotIsNotThrownAwayTwice) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.trays[0]->SetActive(true);
  k.gm->currentDonutsOnTray = 1;
  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[0], k.dustbin);
  // Lets the first lid routine finish, so a disabled button afterwards could only come from the
  // second throw.
  k.RunFor(3.1);
  // The slot is already hidden, so the throw is refused and the count stays at 0 instead of
  // falling to -1.
  k.shift->kitchen.dustbin.IntoTheDustbin(k.trays[0], k.dustbin);
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_TRUE(BinTappable(k)) << "nothing went in, so the lid stayed shut";
}

}  // namespace
}  // namespace snack
