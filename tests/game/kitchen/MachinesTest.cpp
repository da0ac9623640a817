/*
 * Times the kitchen's shake and side machines on a simulated clock, then checks what a serve
 * leaves behind in a tray slot. Each timing test builds a KitchenScene, starts the machines,
 * stores Now() as a mark and runs to offsets from it, so the offsets from one mark must rise
 * through the test. Exact refill times count from a mark taken at a serve. Besides what is shown,
 * the shake tests look at the invokes still pending on the shift, which tell a machine at work
 * from one at rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/KitchenScene.h"

namespace snack {
namespace {

using test::KitchenScene;

// One frame at 60 frames a second. A look this long before a due time and another at it pin an
// event to a single frame.
const double kFrame = 1.0 / 60;

bool Shown(SceneObject* o) { return o->ActiveSelf(); }
bool BlenderOn(const KitchenScene& k) { return k.blender->GetComponent<Image>()->IsEnabled(); }

// Runs the kitchen to `seconds` after `mark`: `o` must still be hidden a frame
// before and shown then.
::testing::AssertionResult AppearsAt(KitchenScene& k, SceneObject* o, Ticks mark, double seconds) {
  // The clock must not have passed the frame before `seconds` yet, or the early look comes too
  // late to prove anything. For 6 s the looks fall at about 5.983 s and at 6 s.
  k.RunUntil(mark, seconds - kFrame);
  const bool early = Shown(o);
  k.RunUntil(mark, seconds);
  const bool onTime = Shown(o);
  if (!early && onTime) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << o->name << " a frame before " << seconds
                                       << " s: " << (early ? "shown" : "hidden") << "; at " << seconds
                                       << " s: " << (onTime ? "shown" : "hidden");
}

// ---- shake machine, donut shop ----------------------------------------------------

TEST(DonutShakes, OnePlaceFirstShakeAtEightSeconds) {
  KitchenScene k(Shop::Donut, 2, 2, 1);
  k.StartMachines();
  const Ticks t0 = k.Now();
  // Three looks catch the blink: lit a frame before 3 s, dark at 3 s, lit again at 3.3 s.
  k.RunUntil(t0, 3 - kFrame);
  EXPECT_TRUE(BlenderOn(k));
  k.RunUntil(t0, 3);
  EXPECT_FALSE(BlenderOn(k)) << "the blender starts blinking at 3 s";
  k.RunUntil(t0, 3.3);
  EXPECT_TRUE(BlenderOn(k));

  k.RunUntil(t0, 8 - kFrame);
  EXPECT_FALSE(Shown(k.shakes[0]));
  k.RunUntil(t0, 8);
  EXPECT_TRUE(Shown(k.shakes[0]));
  EXPECT_EQ(k.Code(k.shakes[0]), "Drink");
  EXPECT_FALSE(Shown(k.shakes[1]));
  EXPECT_FALSE(BlenderOn(k));
  // The only shake place is full, so nothing may stay pending until a serve starts the machine
  // again.
  EXPECT_FALSE(k.shift->IsInvoking("IceCreamShakeMaking"));
  EXPECT_FALSE(k.shift->IsInvoking("StopIceCreamShake"));
  EXPECT_EQ(k.shift->total, 1);
}

TEST(DonutShakes, OnePlaceBlinksOneSecondAfterAServeAndRefillsAfterSix) {
  KitchenScene k(Shop::Donut, 2, 2, 1);
  k.StartMachines();
  // At 10 s the machine has rested for 2 s, so the refill is measured from a standstill: 6 s after
  // the serve, against 8 s for the first shake.
  k.RunFor(10);
  ASSERT_TRUE(Shown(k.shakes[0]));
  k.ServeAway(k.shakes[0]);
  EXPECT_EQ(k.shift->total, 0);
  EXPECT_FALSE(k.ChildShown(k.shakes[0], "Part0")) << "the donut shop hides the shake's child 0";
  const Ticks t = k.Now();
  k.RunUntil(t, 1 - kFrame);
  EXPECT_FALSE(BlenderOn(k));
  k.RunUntil(t, 1);
  EXPECT_TRUE(BlenderOn(k));
  EXPECT_TRUE(AppearsAt(k, k.shakes[0], t, 6));
}

TEST(DonutShakes, TwoPlacesAtEightAndThirteenThenBothReplaced) {
  KitchenScene k(Shop::Donut, 2, 2, 2);
  k.StartMachines();
  const Ticks t0 = k.Now();
  k.RunUntil(t0, 8);
  EXPECT_TRUE(Shown(k.shakes[0]));
  EXPECT_FALSE(Shown(k.shakes[1]));
  // The second shake follows the first by 13 - 8 = 5 s.
  EXPECT_TRUE(AppearsAt(k, k.shakes[1], t0, 13));
  EXPECT_EQ(k.Code(k.shakes[1]), "Drink");
  EXPECT_FALSE(k.shift->IsInvoking("IceCreamShakeMaking"));
  EXPECT_FALSE(k.shift->IsInvoking("StopIceCreamShake"));

  // Both served 2 s apart: the first stop call makes one, the second finds
  // total 2, makes the other and cancels the rest.
  k.RunFor(1);
  k.ServeAway(k.shakes[0]);
  // Both refills are timed from the first serve: place 0 is back at 6 s, and place 1, served 2 s
  // later, at 2 + 6 = 8 s.
  const Ticks t1 = k.Now();
  k.RunFor(2);
  k.ServeAway(k.shakes[1]);
  EXPECT_EQ(k.shift->total, 0);
  k.RunUntil(t1, 6);
  EXPECT_TRUE(Shown(k.shakes[0]));
  EXPECT_FALSE(Shown(k.shakes[1]));
  k.RunUntil(t1, 8);
  EXPECT_TRUE(Shown(k.shakes[1]));
  EXPECT_EQ(k.shift->total, 2);
  EXPECT_FALSE(k.shift->IsInvoking("StopIceCreamShake"));
  EXPECT_FALSE(k.shift->IsInvoking("IceCreamShakeMaking"));
}

// ---- shake machine, burger shop ---------------------------------------------------------

float ShakeBar(const KitchenScene& k) { return k.blender->GetComponent<Image>()->FillAmount(); }

// The fill of the blender's image is the progress bar here. It stands at exactly 1 a frame before
// the shake and is 0 in the frame that shows it. No invoke is left then, so it takes a serve to
// set the machine going again.
TEST(BurgerShakes, OnePlaceShakeAtEighteenPointThreeThenTheMachineRests) {
  KitchenScene k(Shop::Burger, 2, 2, 1);
  k.StartMachines();
  const Ticks t0 = k.Now();
  k.RunUntil(t0, 18.3 - kFrame);
  EXPECT_FALSE(Shown(k.shakes[0]));
  EXPECT_EQ(ShakeBar(k), 1.0f);
  k.RunUntil(t0, 18.3);
  EXPECT_TRUE(Shown(k.shakes[0]));
  EXPECT_EQ(k.Code(k.shakes[0]), "Drink");
  EXPECT_EQ(ShakeBar(k), 0.0f);
  EXPECT_FALSE(k.shift->IsInvoking("IceCreamShakeMaking"));
  EXPECT_FALSE(k.shift->IsInvoking("StopIceCreamShake"));

  k.RunFor(5);
  EXPECT_EQ(ShakeBar(k), 0.0f) << "the machine rests until the shake is served";
  k.ServeAway(k.shakes[0]);
  EXPECT_FALSE(k.ChildShown(k.shakes[0], "Part3")) << "the burger shop hides the shake's child 3";
  EXPECT_TRUE(k.ChildShown(k.shakes[0], "Part0"));
  const Ticks t = k.Now();
  // A refill takes 2 s less than the first shake's 18.3 s.
  EXPECT_TRUE(AppearsAt(k, k.shakes[0], t, 16.3));
}

TEST(BurgerShakes, TwoPlacesFillEveryFifteenPointSixSeconds) {
  KitchenScene k(Shop::Burger, 2, 2, 2);
  k.StartMachines();
  const Ticks t0 = k.Now();
  k.RunUntil(t0, 18.3);
  EXPECT_TRUE(Shown(k.shakes[0]));
  EXPECT_TRUE(k.shift->IsInvoking("IceCreamShakeMaking")) << "with a place free the machine keeps going";
  EXPECT_TRUE(AppearsAt(k, k.shakes[1], t0, 18.3 + 15.6));

  // A serve starts one more chain of steps, so the bar fills about twice as
  // fast: one chain alone would need until 49.5 s.
  k.RunUntil(t0, 34.9);
  // This is 1 s after the second shake at 33.9 s. Both places are taken, yet one invoke is still
  // pending: with two places the machine does not rest as it does with one.
  EXPECT_EQ(k.shift->PendingInvokeCount(), 1);
  k.ServeAway(k.shakes[0]);
  EXPECT_EQ(k.shift->PendingInvokeCount(), 2);
  k.RunUntil(t0, 40);
  EXPECT_FALSE(Shown(k.shakes[0]));
  // The refill is bracketed rather than pinned to a frame: hidden at 40 s and shown by 45 s, ahead
  // of the 33.9 + 15.6 = 49.5 s of a single chain.
  k.RunUntil(t0, 45);
  EXPECT_TRUE(Shown(k.shakes[0]));
  // With both places taken, the next full bar cancels every chain and
  // starts one again.
  k.RunFor(10);
  EXPECT_EQ(k.shift->PendingInvokeCount(), 1);
  EXPECT_TRUE(k.shift->IsInvoking("IceCreamShakeMaking"));
}

// ---- side machine ---------------------------------------------------------------------

class SideMachine : public ::testing::TestWithParam<Shop> {};

// The bar and the closed sprite go with making, the product and the open sprite with being ready,
// and the two states swap in one frame. The times are the same in both shops.
TEST_P(SideMachine, ProductAtFivePointTwoAndAgainAfterAServe) {
  KitchenScene k(GetParam());
  k.StartMachines();
  const Ticks t0 = k.Now();
  k.RunUntil(t0, 5.2 - kFrame);
  EXPECT_FALSE(Shown(k.choco));
  EXPECT_TRUE(Shown(k.chipsBar));
  EXPECT_EQ(k.sideMachine->GetComponent<Image>()->sprite, k.machineClosed);
  k.RunUntil(t0, 5.2);
  EXPECT_TRUE(Shown(k.choco));
  EXPECT_FALSE(Shown(k.chipsBar));
  // The bar is emptied as well as hidden, so the next serve does not bring it back full.
  EXPECT_EQ(k.chipsBar->GetComponent<Image>()->FillAmount(), 0.0f);
  EXPECT_EQ(k.sideMachine->GetComponent<Image>()->sprite, k.machineOpen);
  EXPECT_FALSE(k.shift->IsInvoking("ChocoMaking")) << "one product at a time";
  EXPECT_EQ(k.Code(k.choco), GetParam() == Shop::Donut ? "Choco" : "Chips") << "the kitchen keeps the scene's code";

  k.RunFor(3);
  k.ServeAway(k.choco);
  EXPECT_TRUE(Shown(k.chipsBar));
  EXPECT_FALSE(k.ChildShown(k.choco, "Cup"));
  const Ticks t = k.Now();
  // Unlike a shake, the refill takes as long as the first product.
  EXPECT_TRUE(AppearsAt(k, k.choco, t, 5.2));
}

INSTANTIATE_TEST_SUITE_P(BothShops, SideMachine, ::testing::Values(Shop::Donut, Shop::Burger));

// ---- clearing a served tray slot -----------------------------------------------------

TEST(ItemOneOff, ServedDonutEmptiesItsSlotAndCountsOff) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.CookAndTap();
  k.Tap("ChocolateFlavour");
  k.Tap("Sprinkles");
  ASSERT_EQ(k.Code(k.trays[0]), "DCS");
  k.ServeAway(k.trays[0]);
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_FALSE(k.ChildShown(k.trays[0], "Chocolate"));
  EXPECT_FALSE(k.ChildShown(k.trays[0], "Sprinkles"));
  // Because the code outlives the food, it cannot tell a full slot from an empty one; the counter
  // and the shown state do that.
  EXPECT_EQ(k.Code(k.trays[0]), "DCS") << "the code stays until the next food";
}

// A bun and the raw food that fills it. In the burger shop the food tapped as "Donut" goes with
// the "Burger" bun.
struct BurgerServeCase {
  std::string bun;  // "Burger" or "HotDog"
  std::string raw;  // "Donut" or "HotDogMeat"
};

class BurgerServe : public ::testing::TestWithParam<BurgerServeCase> {};

TEST_P(BurgerServe, ClearsTheBunFlagAndBothCounts) {
  KitchenScene k(Shop::Burger, 2, 2);
  // The bun goes down before the food, and each has its own count: Buns() for the bun, OnTray()
  // for the food. One serve therefore has two counts to take off.
  k.Tap(GetParam().bun);
  k.CookAndTap(GetParam().raw);
  ASSERT_EQ(k.OnTray(), 1);
  ASSERT_EQ(k.Buns(), 1);
  k.ServeAway(k.trays[0]);
  EXPECT_EQ(k.OnTray(), 0);
  EXPECT_EQ(k.Buns(), 0);
  EXPECT_FALSE(k.shift->isBurgerPlaced[0]);
  EXPECT_FALSE(k.shift->isHotDogPlaced[0]);
  // Each child's own flag is read, since a child left on under a hidden slot would go unseen until
  // the slot is shown again.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(k.trays[0]->GetChild(i)->ActiveSelf()) << i;
  // The emptied slot takes either bun again.
  k.Select(GetParam().bun == "Burger" ? "HotDog" : "Burger");
  // Taking the other kind of bun shows that nothing of the served one still holds slot 0.
  EXPECT_TRUE(k.trays[0]->ActiveSelf());
  EXPECT_EQ(k.Buns(), 1);
}

INSTANTIATE_TEST_SUITE_P(Burger, BurgerServe,
                         ::testing::Values(BurgerServeCase{"Burger", "Donut"},
                                           BurgerServeCase{"HotDog", "HotDogMeat"}));

}  // namespace
}  // namespace snack
