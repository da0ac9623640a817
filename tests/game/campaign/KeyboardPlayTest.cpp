#include <gtest/gtest.h>

#include <string>

#include "game/campaign/ShiftPlayer.h"

namespace snack {
namespace {

using test::ShiftPlayer;
using Hands = ShiftPlayer::Hands;

struct HandsCase {
  const char* name;
  const char* shop;
  Hands hands;
};

void PrintTo(const HandsCase& c, std::ostream* os) { *os << c.name; }

// A first shift of each shop won without a pointer: from the main menu
// through the level selection, the tutorial and the briefing, the shift
// itself to its pass panel and on to the level selection, with the keyboard
// alone and with a gamepad alone. Every press goes through the focus: the
// player steers it with the arrows (or the d-pad) and presses Enter (or A).
class KeyboardPlay : public ::testing::TestWithParam<HandsCase> {};

TEST_P(KeyboardPlay, AFirstShiftIsWonFromTheMainMenu) {
  const HandsCase& c = GetParam();
  ShiftPlayer p(21);
  ASSERT_TRUE(p.Started()) << p.errors.front();
  if (std::string(c.shop) == "burger") p.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  p.Use(c.hands);
  p.Run("advance 2.5");
  ASSERT_TRUE(p.StartShiftFromMenu(c.shop, 1)) << p.Story();
  ASSERT_EQ(p.PlayShift(), ShiftPlayer::End::Pass) << p.Story();
  EXPECT_GE(p.Run("state").Find("stars")->AsNumber(), 1);
  p.Next();
  EXPECT_EQ(p.Run("state").Find("screen")->AsString(), "SelectionScene") << p.Story();
  EXPECT_TRUE(p.errors.empty()) << p.Story();
  EXPECT_GT(p.presses, 10) << "the shift was played by presses of the focus";
}

INSTANTIATE_TEST_SUITE_P(Hands, KeyboardPlay,
                         ::testing::Values(HandsCase{"DonutWithKeys", "donut", Hands::Keys},
                                           HandsCase{"DonutWithPad", "donut", Hands::Pad},
                                           HandsCase{"BurgerWithKeys", "burger", Hands::Keys},
                                           HandsCase{"BurgerWithPad", "burger", Hands::Pad}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace snack
