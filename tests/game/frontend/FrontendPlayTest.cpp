/*
 * Plays the started game through text commands, covering the command parser, the driver and the
 * end of the run together. State is read back through the `state` command, so each check sees what
 * a driver's user would see. Changes of screen need frames to pass, which is why most presses and
 * taps are followed by a `frames` command.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "support/RealGame.h"

namespace snack {
namespace {

using test::IsOk;

// The real game, started the way the program starts it, played through the
// driver's command lines.
class FrontendPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.Started()) << game.StartError(); }
  // Compares the dumped JSON, so a name comes with its quotes and a null screen would read as a
  // bare null.
  std::string Screen() { return game.Execute("state").Find("screen")->Dump(); }

  test::RealGame game{11};
};

TEST_F(FrontendPlay, StartReachesAShiftAndTheStateShowsTheStack) {
  EXPECT_EQ(Screen(), "\"MainMenuScene\"");
  Json started = game.Execute("start donut 1");
  ASSERT_TRUE(IsOk(started)) << started.Dump();
  Json state = game.Execute("state");
  EXPECT_EQ(state.Find("stack")->Dump(), R"(["MainMenuScene","SelectionScene","GamePlayScene"])");
  EXPECT_EQ(state.Find("screen")->Dump(), "\"GamePlayScene\"");

  // This start is asked for from inside the shift. The lock must be checked before leaving the
  // shop, or the refusal would cost the player the running shift.
  Json locked = game.Execute("start donut 2");
  EXPECT_FALSE(IsOk(locked));
  EXPECT_NE(locked.Dump().find("donut level 2 is locked"), std::string::npos) << locked.Dump();
  EXPECT_EQ(Screen(), "\"GamePlayScene\"") << "a refused start leaves the game where it was";
}

TEST_F(FrontendPlay, TheSelectionsBackKeyAndTheMenusQuitThroughTheControls) {
  ASSERT_TRUE(IsOk(game.Execute("press Canvas/Root/MainMenu/Play")));
  game.Execute("frames 2");
  EXPECT_EQ(Screen(), "\"SelectionScene\"");
  ASSERT_TRUE(IsOk(game.Execute("key back")));
  game.Execute("frames 1");
  EXPECT_EQ(game.Execute("state").Find("stack")->Dump(), R"(["MainMenuScene"])");

  ASSERT_TRUE(IsOk(game.Execute("prefs set TotalCoins 42")));
  // No `frames` command stands between the key and the press, so the dialog must be up by the time
  // `key back` has answered.
  ASSERT_TRUE(IsOk(game.Execute("key back")));
  Json yes = game.Execute("press Canvas/Root/MainMenu/ExitDialog/Yes");
  ASSERT_TRUE(IsOk(yes)) << yes.Dump();
  game.Execute("frames 1");
  EXPECT_TRUE(game.engine().QuitRequested());
  EXPECT_TRUE(game.engine().prefs.FlushRequested()) << "the game asks for the store to be written";
  // The driver pressed outside a frame and no frame runs after a quit: the
  // end of the run writes what was asked for.
  ASSERT_TRUE(game.app().Shutdown());
  // A second store reads the same file, so the value below comes from disk and not from the game's
  // memory.
  PrefStore disk(game.engine().prefs.File(), game.engine().log);
  disk.Load();
  EXPECT_EQ(disk.GetInt("TotalCoins"), 42) << "the store is on disk when the game ends";
}

TEST_F(FrontendPlay, TapsReachTheButtonsThroughWhatIsDrawnOverThem) {
  // A tap counts as carried out even when something else catches it; `caught` names the object
  // that did.
  Json covered = game.Execute("tap Canvas/Root/MainMenu/Play");
  ASSERT_TRUE(IsOk(covered)) << covered.Dump();
  EXPECT_EQ(covered.Find("caught")->AsString(), "Loading/Cover") << "the loading cover is up for two seconds";
  EXPECT_EQ(Screen(), "\"MainMenuScene\"");
  // Game time has to move past the cover's two seconds before the same tap reaches the button.
  game.Execute("advance 2");
  ASSERT_TRUE(IsOk(game.Execute("tap Canvas/Root/MainMenu/Play")));
  game.Execute("frames 2");
  ASSERT_EQ(Screen(), "\"SelectionScene\"");
  const std::string row = "Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/";
  // The path has a space in "Scroll View", so it is quoted to stay one argument.
  game.Execute("tap \"" + row + "DonutLevel2/2\"");
  game.Execute("frames 2");
  EXPECT_EQ(Screen(), "\"SelectionScene\"") << "a locked level does not open";
  // The same kind of tap on an open level goes through, so the lock and not the path kept level 2
  // shut.
  Json tapped = game.Execute("tap \"" + row + "DonutLevel1/1\"");
  ASSERT_TRUE(IsOk(tapped)) << tapped.Dump();
  game.Execute("frames 2");
  EXPECT_EQ(Screen(), "\"GamePlayScene\"");
}

}  // namespace
}  // namespace snack
