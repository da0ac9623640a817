/*
 * Checks the JSON that ReportKitchenState writes into an object handed to it, by playing a
 * KitchenScene into a known state and reading the burners, trays, shakes and counters back. Some
 * states are reached by taps and cooking time, others by setting the shift's flags and
 * GameManager's counters directly. With no running shift the report adds none of the keys looked
 * for.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "game/GameDriver.h"
#include "game/kitchen/KitchenScene.h"

namespace snack {
namespace {

using test::KitchenScene;

// Throws on a missing key, naming it and dumping the object, so the test fails with a readable
// message instead of following a null pointer. The reference points into `state`, which must
// outlive it.
const Json& At(const Json& state, const char* key) {
  const Json* j = state.Find(key);
  if (!j) throw std::runtime_error(std::string("no ") + key + " in " + state.Dump());
  return *j;
}

TEST(KitchenState, DonutShopReportsBurnersTraysMachinesAndCounters) {
  KitchenScene k(Shop::Donut, 2, 2);
  k.StartMachines();
  k.CookAndTap();
  // The donut supply is still ticked from CookAndTap, so this goes through Select, which taps
  // twice. Slot One is free again because the first donut moved to the tray.
  k.PutOnFryer();
  k.RunFor(3);  // slot One cooks again, 8 s in: the shake is out too
  k.Tap("ChocolateFlavour");
  // Fakes a burned donut in slot Two without waiting for one. Flag, visibility and count are set
  // together, since the report is checked for all of them; the count of 2 is this one plus the
  // donut cooking in slot One.
  k.shift->burnedDonut[1] = true;
  k.burners[1]->SetActive(true);
  k.gm->currentDonutsOnBurner = 2;

  Json state = Json::MakeObject();
  ReportKitchenState(k.engine, state);
  const Json::Array& burners = At(state, "burners").AsArray();
  ASSERT_EQ(burners.size(), 4u);
  EXPECT_EQ(At(burners[0], "slot").AsString(), "DonutOne");
  EXPECT_TRUE(At(burners[0], "shown").AsBool());
  EXPECT_EQ(At(burners[0], "food").AsString(), "donut");
  EXPECT_EQ(At(burners[0], "state").AsString(), "cooking");
  EXPECT_GT(At(burners[0], "bar").AsNumber(), 0.0);
  EXPECT_LT(At(burners[0], "bar").AsNumber(), 1.0);
  EXPECT_EQ(At(burners[1], "state").AsString(), "burned");
  EXPECT_EQ(At(burners[2], "state").AsString(), "empty");
  EXPECT_TRUE(At(burners[2], "food").IsNull());
  EXPECT_FALSE(At(burners[3], "shown").AsBool());

  const Json::Array& trays = At(state, "trays").AsArray();
  ASSERT_EQ(trays.size(), 4u);
  EXPECT_EQ(At(trays[0], "slot").AsString(), "DonutTrayOne");
  EXPECT_TRUE(At(trays[0], "shown").AsBool());
  EXPECT_EQ(At(trays[0], "code").AsString(), "DC");
  EXPECT_TRUE(At(trays[0], "bun").IsNull());
  EXPECT_FALSE(At(trays[1], "shown").AsBool());

  const Json::Array& shakes = At(state, "shakes").AsArray();
  ASSERT_EQ(shakes.size(), 2u);
  EXPECT_TRUE(shakes[0].AsBool());
  // The scene is built with one shake place, so the second shake stays hidden.
  EXPECT_FALSE(shakes[1].AsBool());
  EXPECT_TRUE(At(state, "sideProduct").AsBool());
  const Json& counters = At(state, "counters");
  EXPECT_EQ(At(counters, "onBurner").AsNumber(), 2);
  EXPECT_EQ(At(counters, "onTray").AsNumber(), 1);
  EXPECT_EQ(At(counters, "bunsOnTray").AsNumber(), 0);
}

TEST(KitchenState, BurgerShopNamesItsFoodAndBuns) {
  KitchenScene k(Shop::Burger, 2, 4);
  k.Tap("Burger");
  k.Tap("HotDog");
  k.PutOnFryer("HotDogMeat");
  k.Cook();
  // Goes on after Cook and no frame follows, so the patty is still cooking with its bar at exactly
  // 1.0 while the sausage is done.
  k.PutOnFryer("Donut");

  Json state = Json::MakeObject();
  ReportKitchenState(k.engine, state);
  const Json::Array& burners = At(state, "burners").AsArray();
  EXPECT_EQ(At(burners[0], "food").AsString(), "sausage");
  EXPECT_EQ(At(burners[0], "state").AsString(), "cooked");
  EXPECT_EQ(At(burners[1], "food").AsString(), "patty");
  EXPECT_EQ(At(burners[1], "state").AsString(), "cooking");
  EXPECT_EQ(At(burners[1], "bar").AsNumber(), 1.0);
  const Json::Array& trays = At(state, "trays").AsArray();
  EXPECT_EQ(At(trays[0], "bun").AsString(), "burger");
  EXPECT_EQ(At(trays[1], "bun").AsString(), "hotdog");
  EXPECT_TRUE(At(trays[2], "bun").IsNull());
  EXPECT_EQ(At(At(state, "counters"), "bunsOnTray").AsNumber(), 2);
}

TEST(KitchenState, NothingWithoutARunningShift) {
  KitchenScene k(Shop::Donut);
  k.engine.Destroy(k.screen);
  k.Step();
  Json state = Json::MakeObject();
  ReportKitchenState(k.engine, state);
  // Uses Find directly because At would throw on the absence this test expects.
  EXPECT_EQ(state.Find("burners"), nullptr);
  EXPECT_EQ(state.Find("counters"), nullptr);
}

}  // namespace
}  // namespace snack
