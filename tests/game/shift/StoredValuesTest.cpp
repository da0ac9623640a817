// A store edited by hand may hold any 32-bit integer. The values a shift runs
// on (prices, the menu pool, the places) are held to their ranges when they
// are read, with one warning each, and every sum stays inside the range:
// the shift stays playable and says nothing odd.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Json.h"
#include "game/frame/StoredKeys.h"
#include "game/shift/ShiftController.h"
#include "support/RealGame.h"

namespace snack::test {
namespace {

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();

struct Edge {
  const char* shop;
  const char* key;
  int64_t value;
};

class StoredValues : public ::testing::TestWithParam<Edge> {};

int Lines(RealGame& game, const std::string& level, const std::string& words) {
  int n = 0;
  const Json log = game.Run("log all");
  for (const Json& line : log.Find("lines")->AsArray())
    if (line.Find("level")->AsString() == level && line.Find("text")->AsString().find(words) != std::string::npos) ++n;
  return n;
}

TEST_P(StoredValues, AValueAtTheEdgeOfTheRangeLeavesAPlayableShift) {
  const Edge edge = GetParam();
  RealGame game(3, "Game", true);
  ASSERT_TRUE(game.Started()) << game.StartError();
  for (const char* unlocked : {"UNLOCKED_LEVELS", "UNLOCKED_LEVELS_BURGER"})
    game.Run(std::string("prefs set ") + unlocked + " 10");
  const bool burger = std::string(edge.shop) == "burger";
  game.Run(burger ? "prefs set IsTutorialBurger 1" : "prefs set IsTutorialDonut 1");
  game.Run(std::string("prefs set ") + edge.key + " " + std::to_string(edge.value));
  // Levels 4 and 8 raise their target on the first play, on top of the sum
  // of the prices.
  for (int level : {8, 4, 1}) {
    SCOPED_TRACE(std::string(edge.shop) + " level " + std::to_string(level));
    game.Run(std::string("start ") + edge.shop + " " + std::to_string(level));
    game.Run("advance 0.6");
    ShiftController* shift = ShiftController::Running(game.engine(), burger ? Shop::Burger : Shop::Donut);
    ASSERT_NE(shift, nullptr);
    game.Run("press " + shift->briefing->Path() + "/PlayButton");
    game.Run("advance 10");
    Json state = game.Run("state");
    const double customers = state.Find("totalCustomers")->AsNumber();
    EXPECT_GE(state.Find("objective")->AsNumber(), 0);
    EXPECT_LE(state.Find("objective")->AsNumber(), customers * 3 * kMaxStoredPrice);
    EXPECT_GE(state.Find("target")->AsNumber(), state.Find("objective")->AsNumber()) << state.Dump();
    const Json* places = state.Find("places");
    EXPECT_GE(places->Find("burners")->AsNumber(), 1);
    EXPECT_LE(places->Find("burners")->AsNumber(), 4);
    EXPECT_GE(places->Find("trays")->AsNumber(), 1);
    EXPECT_LE(places->Find("trays")->AsNumber(), 4);
    EXPECT_GE(places->Find("shakes")->AsNumber(), 1);
    EXPECT_LE(places->Find("shakes")->AsNumber(), 2);
    size_t ordered = 0;
    for (const Json& customer : state.Find("customers")->AsArray())
      ordered += customer.Find("recipe")->AsArray().size();
    EXPECT_GT(ordered, 0u) << "customers came and ordered from the menu: " << state.Dump();
    game.Run("key back");
  }
  EXPECT_EQ(Lines(game, "error", ""), 0) << game.Run("log all").Dump();
  EXPECT_EQ(Lines(game, "warning", std::string("\"") + edge.key + "\""), edge.value == 5 ? 0 : 1)
      << "one warning a run for a key out of range: " << game.Run("log all").Dump();
}

INSTANTIATE_TEST_SUITE_P(EdgesOfTheRange, StoredValues,
                         ::testing::Values(Edge{"donut", "PriceDrink", kMax}, Edge{"donut", "PriceDonut", kMin},
                                           Edge{"burger", "DonutPrice", kMax}, Edge{"burger", "WithCheesePrice", -1},
                                           Edge{"donut", "RecipeRange", 0}, Edge{"donut", "RecipeRange", kMax},
                                           Edge{"burger", "RecipeRangeBurger", kMin},
                                           Edge{"burger", "RecipeRangeBurger", 100},
                                           Edge{"donut", "DonutsOnBurner", kMax}, Edge{"donut", "DonutsOnTray", kMin},
                                           Edge{"burger", "B_or_HOnBurner", 0},
                                           Edge{"burger", "TotalshakesBurger", kMax},
                                           Edge{"donut", "Totalshakes", kMin}, Edge{"donut", "PriceDrink", 5}),
                         [](const ::testing::TestParamInfo<Edge>& info) {
                           std::string value = info.param.value == kMax   ? "Max"
                                               : info.param.value == kMin ? "Min"
                                               : info.param.value < 0     ? "Minus" + std::to_string(-info.param.value)
                                                                          : std::to_string(info.param.value);
                           return std::string(info.param.shop) + "_" + info.param.key + "_" + value;
                         });

}  // namespace
}  // namespace snack::test
