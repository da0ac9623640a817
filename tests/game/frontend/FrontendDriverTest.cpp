#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/GameDriver.h"
#include "game/frame/FrameTestKit.h"
#include "game/frontend/FakeDriver.h"
#include "game/frontend/FrontendFixture.h"
#include "support/DriverAnswers.h"

namespace snack {
namespace {

using test::ErrorOf;
using test::GS;
using test::IsOk;
using test::Stored;

class StartCommand : public ::testing::Test {
 protected:
  Json Start(test::Frontend& g, std::vector<std::string> args) {
    GameDriverCommands commands;
    RegisterDriverCommands(commands);
    EXPECT_EQ(commands.count("start"), 1u);
    test::FakeDriver driver(*g);
    Json answer = commands["start"].run(driver, args);
    lines = driver.lines;
    return answer;
  }

  std::vector<std::string> lines;
};

TEST_F(StartCommand, FromTheMainMenuItGoesThroughTheSelectionIntoTheShift) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 3}}));
  Json answer = Start(g, {"donut", "3"});
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  EXPECT_EQ(answer.Find("screen")->AsString(), "GamePlayScene");
  // The selection stays on the stack below the shop: the command may not jump straight to the
  // shift.
  EXPECT_EQ(g.Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene, GS::GamePlayScene}));
  EXPECT_NE(g.Menus().LiveMenu(GS::GamePlayScene), nullptr);
  ASSERT_GE(lines.size(), 2u);
  // The loading cover is up for the scene's first two seconds: the command
  // waits it out, then presses.
  auto firstPress = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("press ", 0) == 0; });
  ASSERT_NE(firstPress, lines.end());
  for (auto l = lines.begin(); l != firstPress; ++l) EXPECT_EQ(l->rfind("frames ", 0), 0u) << *l;
  bool pressedLevel = false;
  // The closing quote is part of the match, so the path has to end at the button named 3 and has
  // to be quoted.
  for (const auto& l : lines) pressedLevel = pressedLevel || l.find("DonutLevel3/3\"") != std::string::npos;
  EXPECT_TRUE(pressedLevel) << "the level button \"3\" is pressed by its path: " << lines.back();
}

TEST_F(StartCommand, TheBurgerShopAndADialogOnTheWay) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 10}, {"UNLOCKED_LEVELS_BURGER", 2}}));
  g.BackKey();  // the quit dialog is open
  ASSERT_TRUE(g.MainMenu()->exitDialog->ActiveSelf());
  Json answer = Start(g, {"burger", "2"});
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  // The open dialog leaves no trace on the stack, and the check below shows it was not left
  // through its Yes button.
  EXPECT_EQ(g.Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene, GS::BurgerScene}));
  EXPECT_FALSE(g->QuitRequested());
}

TEST_F(StartCommand, FromTheSelectionItOnlyPressesTheLevel) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 2}}));
  g.OpenSelection();
  Json answer = Start(g, {"donut", "2"});
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  EXPECT_EQ(g.Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene, GS::GamePlayScene}));
}

TEST_F(StartCommand, FromAShiftItLeavesThroughTheShopsOwnControls) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 2}}));
  // The first start only sets the scene: it leaves the menu, the selection and the shop on the
  // stack, three entries.
  ASSERT_TRUE(IsOk(Start(g, {"donut", "1"})));
  // A shop screen whose only way out is its replay button (it pushes the
  // level selection).
  BaseMenu* shop = g.Menus().LiveMenu(GS::GamePlayScene);
  ASSERT_NE(shop, nullptr);
  SceneObject* replay = g->CreateObject("Replay", &shop->Owner());
  replay->AddComponent<Image>()->size = {120, 120};
  // The listener names its component and method as strings, so renaming `OnReplayButton` still
  // compiles here and shows up only when the test runs.
  Listener l;
  l.target = &shop->Owner();
  l.component = "Gameplay";
  l.method = "OnReplayButton";
  replay->AddComponent<Button>()->onClick = {l};

  Json answer = Start(g, {"donut", "2"});
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  // Whichever way out the shop offered, the player came back through the
  // level selection: screens stack up as they do in play.
  std::vector<GS> stack = g.Stack();
  // Three screens from the first start, the selection pushed on the way out and the new shop make
  // five. The size check also keeps the index `size() - 2` within the vector.
  ASSERT_GE(stack.size(), 5u);
  EXPECT_EQ(stack[stack.size() - 2], GS::SelectionScene);
  EXPECT_EQ(stack.back(), GS::GamePlayScene);
}

TEST_F(StartCommand, AScreenWithNoWayOutIsReported) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 2}}));
  ASSERT_TRUE(IsOk(Start(g, {"donut", "1"})));
  // With each button under the shop switched off, the command has nothing left to press and must
  // answer with an error that names the screen.
  for (const auto& b : g.Menus().LiveMenu(GS::GamePlayScene)->Owner().GetComponentsInChildren<Button>(true))
    b->interactable = false;
  Json answer = Start(g, {"donut", "2"});
  EXPECT_FALSE(IsOk(answer));
  EXPECT_NE(ErrorOf(answer).find("no control leads from the GamePlayScene screen"), std::string::npos)
      << ErrorOf(answer);
}

TEST_F(StartCommand, ALockedLevelIsRefusedAndNothingMoves) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Three donut levels are open, so 4 is the first locked one. No burger progress is stored, which
  // closes that shop even for its level 1.
  const Case cases[] = {
      {{"donut", "4"}, "donut level 4 is locked"},
      {{"burger", "1"}, "the burger shop is not open yet"},
  };
  for (const Case& c : cases) {
    test::Frontend g(Stored({{"UNLOCKED_LEVELS", 3}}));
    Json answer = Start(g, c.args);
    EXPECT_FALSE(IsOk(answer));
    EXPECT_NE(ErrorOf(answer).find(c.says), std::string::npos) << ErrorOf(answer);
    EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
    // No line at all was issued, so the refusal comes before the command touches the game.
    EXPECT_TRUE(lines.empty());
  }
}

// The driver holds the command to its two words (DriverTest checks that);
// what the words say is the command's to refuse.
TEST_F(StartCommand, BadArgumentsAreRefusedWithUsage) {
  test::Frontend g;
  const std::vector<std::vector<std::string>> bad = {
      {"pizza", "1"}, {"donut", "0"}, {"donut", "11"}, {"donut", "2x"}, {"donut", "99999999999"}};
  for (const auto& args : bad) {
    Json answer = Start(g, args);
    EXPECT_FALSE(IsOk(answer));
    EXPECT_FALSE(ErrorOf(answer).empty());
  }
  EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
}

TEST(FrameReport, TheStateCarriesTheStackAndItsTop) {
  test::Frontend g;
  g.OpenSelection();
  Json state = Json::MakeObject();
  // The report adds its keys to an object the caller has made, so it can share that object with
  // other reports.
  ReportFrameState(*g, state);
  ASSERT_NE(state.Find("stack"), nullptr);
  Json expected = Json::MakeArray();
  expected.Push("MainMenuScene");
  expected.Push("SelectionScene");
  EXPECT_EQ(*state.Find("stack"), expected);
  EXPECT_EQ(state.Find("screen")->AsString(), "SelectionScene");
}

TEST(FrameReport, WithoutAMenuStackTheScreenIsNull) {
  test::GameEngine e;
  Json state = Json::MakeObject();
  ReportFrameState(*e, state);
  // Both keys are present even with nothing to show: an empty array and a null, not a missing key.
  EXPECT_EQ(*state.Find("stack"), Json::MakeArray());
  EXPECT_TRUE(state.Find("screen")->IsNull());
  EXPECT_EQ(e->FindObjectOfType<MenuManager>(true), nullptr) << "reporting makes no menu stack";
}

}  // namespace
}  // namespace snack
