// The adverts in the real game, from its first screen, played through the
// driver: the rewarded videos behind "Watch" and the market's video button,
// the returns to the game that ask for app-open adverts, and the burger top
// bar beside the menu's banner.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/UiQuery.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/ads/HouseAdService.h"
#include "support/RealGame.h"

namespace snack {
namespace {

constexpr const char* kContent = "\"Canvas/Root/LevelSelection/_UI/UI_Behind/Scroll View/Viewport/Content/";
constexpr const char* kDonutShop = "Canvas/Root/DonutShop/";

class AdvertsPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Started()) << game.StartError();
    ToTheMainMenu();
  }

  Json State() { return game.Execute("state"); }
  bool Showing(const std::string& format) { return game.ShowsAdvert(format); }
  int Pref(const std::string& key) { return game.engine().prefs.GetInt(key); }
  // Waits out a full-screen advert's countdown (if any) and taps its close control.
  void CloseAdvert(const std::string& format, double countdown) {
    ASSERT_TRUE(Showing(format)) << format << " " << State().Dump();
    if (countdown > 0) game.Run("advance " + std::to_string(countdown + 0.1));
    Json tap = game.Run("tap HouseAdverts/" + format + "/Close");
    ASSERT_TRUE(tap.Find("reached")->AsBool()) << tap.Dump();
    game.Run("frames 2");
    EXPECT_FALSE(Showing(format));
  }
  // The terms, the start-up's app-open advert, the loading cover's interstitial.
  void ToTheMainMenu() {
    game.ToTheMainMenuPastTheAdverts();
    ASSERT_EQ(State().Find("screen")->AsString(), "MainMenuScene");
  }
  // The player leaves the game and comes back.
  void Return() {
    game.engine().ApplicationPause(true);
    game.engine().ApplicationPause(false);
  }
  // Runs frames until the game's frame count is `frame`.
  void ToFrame(uint64_t frame) {
    const uint64_t now = game.engine().time.FrameCount();
    ASSERT_LE(now, frame);
    if (frame > now) game.Run("frames " + std::to_string(frame - now));
  }

  test::RealGame game{31, ""};
};

// "Watch" on the level selection and the market's video button: the video
// plays, and only its reward grants; a video closed before its end grants
// nothing and the button can be tried again.
TEST_F(AdvertsPlay, WatchAndTheMarketsVideoButtonGrantWithTheVideosRewardOnly) {
  struct Case {
    const char* name;
    bool market;
    bool closeEarly;
  };
  const Case cases[] = {
      {"Watch, the video to its end", false, false},
      {"Watch, closed early", false, true},
      {"the market's video, to its end", true, false},
      {"the market's video, closed early", true, true},
  };
  bool inShift = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string button, key;
    if (!c.market) {
      game.Run("press Canvas/Root/MainMenu/Play");
      game.Run("advance 1");
      game.Run(std::string("tap ") + kContent + "DonutRow/DonutLevel5/5/5\"");
      game.Run("advance 0.6");
      button = "Canvas/Root/LevelSelection/DonutLevelReward/Panel/Watch";
      key = "UNLOCKED_LEVELS";
    } else {
      if (!inShift) {
        game.Run("start donut 1");
        game.Run(std::string("press ") + kDonutShop + "Panels/tutorial/PlayButton");
        game.Run("advance 1");
        game.Run(std::string("press ") + kDonutShop + "Panels/briefing/PlayButton");
        game.Run(std::string("press ") + kDonutShop + "TopBar/MarketButton");
        game.Run("advance 1");
        inShift = true;
      }
      button = std::string(kDonutShop) + "Panels/Market/RewardedVideo";
      key = "TotalCoins";
    }
    const int before = Pref(key);
    Json tap = game.Run("tap " + button);
    ASSERT_EQ(tap.Find("handler")->Dump(), "\"Button\"") << tap.Dump();
    EXPECT_TRUE(Showing("Rewarded"));
    game.Run("advance 5");
    EXPECT_EQ(Pref(key), before) << "nothing before the video's reward";
    if (c.closeEarly) {
      // The house video's close control comes with its reward; a service
      // that lets the player close it sooner reports the close alone.
      HouseAdService::Current(game.engine())->Close(AdFormat::Rewarded);
      game.Run("frames 2");
      EXPECT_FALSE(Showing("Rewarded"));
      Json again = game.Run("tap " + button);
      EXPECT_TRUE(again.Find("handler")->IsNull()) << "the next video is still loading: " << again.Dump();
      game.Run("advance 6");
      EXPECT_EQ(Pref(key), before) << "a video closed early earns nothing, then or later";
    } else {
      game.Run("advance 5.1");
      EXPECT_EQ(Pref(key), before + (c.market ? 20 : 1)) << "the video's reward grants";
      CloseAdvert("Rewarded", 0);
      EXPECT_EQ(Pref(key), before + (c.market ? 20 : 1));
      game.Run("advance 3.1");  // the next video loads
    }
    if (!c.market) {
      game.Run("key back");
      game.Run("advance 1");
    }
  }
}

// The burger shift keeps the menu's banner up; nothing of the shift's top
// bar lies under it.
TEST_F(AdvertsPlay, TheBurgerTopBarLeavesTheBannersPlaceClear) {
  game.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
  game.Run("press Canvas/Root/MainMenu/Play");
  game.Run("advance 1");
  game.Run("start burger 1");
  game.Run("press Canvas/Root/BurgerShop/Panels/tutorial/PlayButton");
  game.Run("advance 1");
  game.Run("press Canvas/Root/BurgerShop/Panels/briefing/PlayButton");
  game.Run("advance 1");
  ASSERT_TRUE(Showing("Banner"));
  Engine& engine = game.engine();
  std::optional<RectF> banner = ui::ScreenRect(*engine.Find("HouseAdverts/Banner/Background"));
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->x, 480);
  EXPECT_EQ(banner->y, 0);
  EXPECT_EQ(banner->w, 320);
  EXPECT_EQ(banner->h, 50);
  SceneObject* top = engine.Find("Canvas/Root/BurgerShop/TopBar");
  ASSERT_NE(top, nullptr);
  int checked = 0;
  std::function<void(SceneObject&)> check = [&](SceneObject& o) {
    for (int i = 0; i < o.ChildCount(); ++i) {
      SceneObject& child = *o.GetChild(i);
      check(child);
      // (The stars light on their slots, which are checked.)
      if (std::optional<RectF> r = ui::ScreenRect(child)) {
        ++checked;
        const bool apart = r->x + r->w <= banner->x || r->x >= banner->x + banner->w || r->y >= banner->y + banner->h;
        EXPECT_TRUE(apart) << child.Path() << " at [" << r->x << ", " << r->y << ", " << r->w << ", " << r->h
                           << "] lies under the banner";
      }
    }
  };
  check(*top);
  EXPECT_GE(checked, 15);
}

// Returns to the game at frames 3000, 6600 and 12000, more than 30 s apart:
// the first after launch and each later one ask for an app-open advert,
// whatever full-screen adverts came and went before them.
TEST_F(AdvertsPlay, EachReturnMoreThanThirtySecondsAfterTheLastAsksForAnAppOpenAdvert) {
  for (uint64_t frame : {3000u, 6600u, 12000u}) {
    SCOPED_TRACE(frame);
    ToFrame(frame);
    Return();
    game.Run("frames 1");
    CloseAdvert("AppOpen", 0);
  }
  // Ten seconds after the last: none.
  game.Run("advance 10");
  Return();
  game.Run("frames 1");
  EXPECT_FALSE(Showing("AppOpen"));
}

}  // namespace
}  // namespace snack
