/*
 * Drives one kitchen through a seeded random walk and checks its bookkeeping after each step. The
 * loop draws an action and its target from a single generator, applies it, and passes the scene to
 * Check, which returns a text of mismatches; the first text that is not empty ends the test.
 * Counts taken before and after each step feed tallies, and the minimums at the end keep a walk
 * that achieved little from passing.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/kitchen/KitchenScene.h"

namespace snack {
namespace {

using test::KitchenScene;

// Long random play in one shop: taps on every kitchen object in any order,
// arbitrary pairs routed straight through the table, serves, customers
// coming and going, upgrades and time passing. After every step the kitchen
// counters must stay within 0 and their capacities and agree with what the
// slots show.
class RandomTaps : public ::testing::TestWithParam<Shop> {
 protected:
  // Gathers every mismatch into one text, so a single failure shows all the counters that
  // disagree. An empty text means the state is consistent.
  std::string Check(const KitchenScene& k) const {
    std::ostringstream out;
    // The capacities are read afresh on each call because the walk raises them while it runs.
    const int burnerCap = k.engine.prefs.GetInt(k.burger ? "B_or_HOnBurner" : "DonutsOnBurner");
    const int trayCap = k.engine.prefs.GetInt(k.burger ? "B_or_HOnTray" : "DonutsOnTray");
    if (k.OnBurner() < 0 || k.OnBurner() > burnerCap)
      out << "burner count " << k.OnBurner() << " of " << burnerCap << "; ";
    if (k.OnTray() < 0 || k.OnTray() > trayCap) out << "tray count " << k.OnTray() << " of " << trayCap << "; ";
    if (k.OnBurner() != k.Shown(k.burners))
      out << "burner count " << k.OnBurner() << " but " << k.Shown(k.burners) << " shown; ";
    // In the donut shop a shown tray slot stands for one piece of food, so the bun rules below do
    // not apply.
    if (!k.burger) {
      if (k.OnTray() != k.Shown(k.trays))
        out << "tray count " << k.OnTray() << " but " << k.Shown(k.trays) << " shown; ";
      return out.str();
    }
    // In the burger shop a slot is shown for its bun, with or without food. Two buns, one of them
    // filled, give Buns() 2 with two slots shown, and OnTray() 1.
    if (k.Buns() < 0 || k.Buns() > trayCap) out << "bun count " << k.Buns() << " of " << trayCap << "; ";
    if (k.Buns() != k.Shown(k.trays)) out << "bun count " << k.Buns() << " but " << k.Shown(k.trays) << " shown; ";
    int withFood = 0;
    for (size_t i = 0; i < 4; ++i) {
      SceneObject* slot = k.trays[i];
      // The sum adds at most 1 for a slot, even if both children are shown.
      withFood += k.ChildShown(slot, "Pati") || k.ChildShown(slot, "HotDog") ? 1 : 0;
      const int buns = (k.shift->isBurgerPlaced[i] ? 1 : 0) + (k.shift->isHotDogPlaced[i] ? 1 : 0);
      // A shown slot needs exactly one bun flag and a hidden one none, so two flags at once fail
      // either way.
      if (buns != (slot->ActiveSelf() ? 1 : 0)) out << "tray slot " << i << " has " << buns << " bun flags; ";
    }
    if (k.OnTray() != withFood) out << "tray count " << k.OnTray() << " but " << withFood << " with food; ";
    return out.str();
  }
};

TEST_P(RandomTaps, CountersStayWithinTheirCapacities) {
  KitchenScene k(GetParam(), 2, 2, 1);
  k.StartMachines();
  std::mt19937 random(GetParam() == Shop::Donut ? 20251 : 20252);
  // Gives 0 to n - 1, so n must be at least 1. The same seed repeats a walk only with the same
  // standard library, as the distribution's method is not fixed by the standard.
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

  std::vector<SceneObject*> tappable(k.supplies.begin(), k.supplies.end());
  for (auto* group : {&k.burners, &k.trays}) tappable.insert(tappable.end(), group->begin(), group->end());
  tappable.insert(tappable.end(), k.shakes.begin(), k.shakes.end());
  tappable.insert(tappable.end(), k.cookies.begin(), k.cookies.end());
  tappable.push_back(k.choco);
  tappable.push_back(k.dustbin);
  // The objects added here are not tapped by the walk; they only take part in the pairs sent
  // straight to the router.
  std::vector<SceneObject*> everything = tappable;
  everything.insert(everything.end(), {k.fryBurner, k.tray, k.windows[0], k.windows[1], k.windows[2]});

  // How often each kind of change happened, so the walk is known to reach
  // every path rather than bounce off refusals.
  int fried = 0, moved = 0, binned = 0, served = 0, bunsPlaced = 0;
  for (int step = 0; step < 20000; ++step) {
    const int burnersBefore = k.OnBurner(), trayBefore = k.OnTray(), bunsBefore = k.Buns();
    const bool binOpenBefore = !k.dustbin->GetComponent<Button>()->interactable;
    // Out of 100 draws, 55 tap, 12 let time pass, 10 serve, 10 route a pair, 8 change customers, 2
    // upgrade and 3 make a single step.
    const int what = pick(100);
    if (what < 55) {
      // The dustbin and the burners are tapped more often, as a player does when things burn.
      SceneObject* target =
          pick(5) == 0 ? k.dustbin : tappable[static_cast<size_t>(pick(static_cast<int>(tappable.size())))];
      k.Tap(target);
    } else if (what < 67) {
      // Runs 0 to 1.95 s in steps of 0.05 s.
      k.RunFor(pick(40) * 0.05);
    } else if (what < 77) {
      // The code alone is not enough to pick what to serve, since it can stay on an emptied slot;
      // the object must also be shown.
      std::vector<SceneObject*> servable;
      for (SceneObject* o : tappable)
        if (o->ActiveSelf() && !k.Code(o).empty() && o->GetComponent<MyRecipe>()) servable.push_back(o);
      // With nothing to serve, pick(0) would ask for an impossible range, and the step must not
      // count as a serve.
      if (!servable.empty()) {
        k.ServeAway(servable[static_cast<size_t>(pick(static_cast<int>(servable.size())))]);
        ++served;
      }
    } else if (what < 87) {
      // The two may be the same object, and either may be hidden.
      SceneObject* one = everything[static_cast<size_t>(pick(static_cast<int>(everything.size())))];
      SceneObject* two = everything[static_cast<size_t>(pick(static_cast<int>(everything.size())))];
      k.shift->kitchen.router.TickBasedNaviagtion(one, two);
    } else if (what < 95) {
      // Customers come and go: a window shows its recipe and the arrival list changes.
      const size_t w = static_cast<size_t>(pick(3));
      k.windows[w]->SetActive(!k.windows[w]->ActiveSelf());
      for (int32_t& entry : k.order->Order) entry = pick(4);
    } else if (what < 97) {
      const char* key = pick(2) == 0 ? (k.burger ? "B_or_HOnBurner" : "DonutsOnBurner")
                                     : (k.burger ? "B_or_HOnTray" : "DonutsOnTray");
      // Upgrades stop at 4, the number of tray slots that Check walks through.
      k.engine.prefs.SetInt(key, std::min(4, k.engine.prefs.GetInt(key) + 1));
    } else {
      k.Step();
    }
    const std::string problem = Check(k);
    ASSERT_EQ(problem, "") << "after step " << step << " (action " << what << ")";
    // Only a rise across the step counts, and it counts once however large it is.
    fried += k.OnBurner() > burnersBefore ? 1 : 0;
    moved += k.OnTray() > trayBefore ? 1 : 0;
    bunsPlaced += k.Buns() > bunsBefore ? 1 : 0;
    // Counts the bin's change from interactable to not, so a bin that stays shut off over several
    // steps counts once.
    binned += !binOpenBefore && !k.dustbin->GetComponent<Button>()->interactable ? 1 : 0;
  }
  EXPECT_GT(fried, 200);
  EXPECT_GT(moved, 100);
  EXPECT_GT(binned, 50);
  EXPECT_GT(served, 100);
  if (k.burger) {
    EXPECT_GT(bunsPlaced, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(BothShops, RandomTaps, ::testing::Values(Shop::Donut, Shop::Burger),
                         [](const ::testing::TestParamInfo<Shop>& info) {
                           // GoogleTest appends this to the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param == Shop::Donut ? "Donut" : "Burger");
                         });

}  // namespace
}  // namespace snack
