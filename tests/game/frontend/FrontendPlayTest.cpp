#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

bool IsOk(const Json& answer) {
  const Json* ok = answer.Find("ok");
  return ok && ok->IsBool() && ok->AsBool();
}

// The real game, started the way the program starts it, played through the
// driver's command lines.
class FrontendPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    CommandLine cl;
    cl.headless = true;
    cl.drive = true;
    cl.quiet = true;
    cl.assetsDir = SNACK_SOURCE_ASSETS;
    cl.dataDir = data.path();
    cl.seed = 11;
    app = std::make_unique<App>(cl, PathSources{});
    std::string error;
    ASSERT_TRUE(app->Start(&error)) << error;
  }
  Json Run(const std::string& line) {
    Json answer = app->driver().Execute(line);
    return answer;
  }
  std::string Screen() { return Run("state").Find("screen")->Dump(); }

  test::TempDir data;
  std::unique_ptr<App> app;
};

TEST_F(FrontendPlay, StartReachesAShiftAndTheStateShowsTheStack) {
  EXPECT_EQ(Screen(), "\"MainMenuScene\"");
  Json started = Run("start donut 1");
  ASSERT_TRUE(IsOk(started)) << started.Dump();
  Json state = Run("state");
  EXPECT_EQ(state.Find("stack")->Dump(), R"(["MainMenuScene","SelectionScene","GamePlayScene"])");
  EXPECT_EQ(state.Find("screen")->Dump(), "\"GamePlayScene\"");

  Json locked = Run("start donut 2");
  EXPECT_FALSE(IsOk(locked));
  EXPECT_NE(locked.Dump().find("donut level 2 is locked"), std::string::npos) << locked.Dump();
  EXPECT_EQ(Screen(), "\"GamePlayScene\"") << "a refused start leaves the game where it was";
}

TEST_F(FrontendPlay, TheSelectionsBackKeyAndTheMenusQuitThroughTheControls) {
  ASSERT_TRUE(IsOk(Run("press Canvas/Root/MainMenu/Play")));
  Run("frames 2");
  EXPECT_EQ(Screen(), "\"SelectionScene\"");
  ASSERT_TRUE(IsOk(Run("key back")));
  Run("frames 1");
  EXPECT_EQ(Run("state").Find("stack")->Dump(), R"(["MainMenuScene"])");

  ASSERT_TRUE(IsOk(Run("prefs set TotalCoins 42")));
  ASSERT_TRUE(IsOk(Run("key back")));
  Json yes = Run("press Canvas/Root/MainMenu/ExitDialog/Yes");
  ASSERT_TRUE(IsOk(yes)) << yes.Dump();
  Run("frames 1");
  EXPECT_TRUE(app->engine().QuitRequested());
  PrefStore disk(app->engine().prefs.File(), app->engine().log);
  disk.Load();
  EXPECT_EQ(disk.GetInt("TotalCoins"), 42) << "the store is on disk before the game ends";
}

TEST_F(FrontendPlay, TapsReachTheButtonsThroughWhatIsDrawnOverThem) {
  ASSERT_TRUE(IsOk(Run("tap Canvas/Root/MainMenu/Play")));
  Run("frames 2");
  ASSERT_EQ(Screen(), "\"SelectionScene\"");
  const std::string row = "Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/";
  Run("tap \"" + row + "DonutLevel2/2\"");
  Run("frames 2");
  EXPECT_EQ(Screen(), "\"SelectionScene\"") << "a locked level does not open";
  Json tapped = Run("tap \"" + row + "DonutLevel1/1\"");
  ASSERT_TRUE(IsOk(tapped)) << tapped.Dump();
  Run("frames 2");
  EXPECT_EQ(Screen(), "\"GamePlayScene\"");
}

}  // namespace
}  // namespace snack
