#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/AudioSource.h"
#include "game/frame/GameSettings.h"
#include "game/frame/SoundManager.h"
#include "game/frontend/FrontendFixture.h"
#include "support/RecordingPlatform.h"

namespace snack {
namespace {

using test::GS;
using test::RecordingPlatform;

TEST(MainMenu, TheGameSceneOpensOnTheMainMenuWithItsMusicAndTopBanner) {
  test::Frontend g;
  EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
  ASSERT_NE(g.MainMenu(), nullptr);
  // One looping source plays the music, so its clip name tells which screen's music is on.
  AudioSource* looper = SoundManager::Instance(*g)->Looper.get();
  EXPECT_EQ(looper->clip.Name(), "music_menu");
  EXPECT_TRUE(looper->IsPlaying());
  EXPECT_TRUE(g.Requested("ShowBanner TopCenter"));
  EXPECT_FALSE(g.MainMenu()->exitDialog->ActiveSelf());
}

TEST(MainMenu, PlayClicksAndOpensTheLevelSelection) {
  test::Frontend g;
  g->ClearSoundLog();
  ASSERT_TRUE(g.Press(g.MainMenu(), "Play"));
  EXPECT_EQ(g.Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene}));
  EXPECT_EQ(g.Sounds("oneshot"), std::vector<std::string>{"button_click"});
  EXPECT_NE(g.Selection(), nullptr);
  EXPECT_EQ(g.MainMenu(), nullptr) << "the covered menu is gone";
}

TEST(MainMenu, BackOpensTheQuitDialogAndNoClosesItWithTheStackUntouched) {
  test::Frontend g;
  MainMenuScene* menu = g.MainMenu();
  // Drops the requests made while the scene opened, so those below come from the quit dialog.
  g.Ads().ClearRequests();
  g.BackKey();
  EXPECT_TRUE(menu->exitDialog->ActiveSelf());
  EXPECT_TRUE(menu->bg->ActiveSelf());
  EXPECT_TRUE(g.Requested("ShowRectBanner BottomRight"));
  EXPECT_TRUE(g.Requested("ShowInterstitial"));
  EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
  // The same object is still live: the dialog belongs to the menu and is not a screen of its own.
  EXPECT_EQ(g.MainMenu(), menu);

  // Back again while it is open asks for the adverts once more (the dialog's
  // AdsController asked once, when the dialog came up).
  g.BackKey();
  // The first Back gives two requests, one from the menu and one from the dialog's controller. The
  // second Back adds only the menu's, because the dialog is already up: 2 + 1 = 3.
  int interstitials = 0;
  for (const auto& r : g.Ads().Requests()) interstitials += r.rfind("ShowInterstitial", 0) == 0;
  EXPECT_EQ(interstitials, 3);

  g->ClearSoundLog();
  ASSERT_TRUE(g.Press(menu, "ExitDialog/No"));
  EXPECT_FALSE(menu->exitDialog->ActiveSelf());
  EXPECT_FALSE(menu->bg->ActiveSelf());
  EXPECT_TRUE(g.Requested("HideRectBanner"));
  EXPECT_EQ(g.Sounds("oneshot"), std::vector<std::string>{"button_click"});
  EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
  EXPECT_FALSE(g->QuitRequested());
}

TEST(MainMenu, YesClicksWritesTheStoreAndQuits) {
  test::Frontend g;
  g.BackKey();
  // Changed after the dialog opened, so only the quit can be what brings this value to disk.
  g->prefs.SetInt("TotalCoins", 345);
  g->ClearSoundLog();
  MainMenuScene* menu = g.MainMenu();
  // Called directly and not through `Press`, which would run frames and carry out the write before
  // the request can be seen.
  menu->OnYes();
  EXPECT_TRUE(g->QuitRequested());
  EXPECT_EQ(g.Sounds("oneshot"), std::vector<std::string>{"button_click"});
  EXPECT_TRUE(g->prefs.FlushRequested());
  // The end of the frame the click came in.
  g->prefs.FlushIfRequested();
  PrefStore disk(g->prefs.File(), g->log);
  disk.Load();
  EXPECT_EQ(disk.GetInt("TotalCoins"), 345);
}

TEST(MainMenu, TheQuitButtonOpensTheSameDialog) {
  test::Frontend g;
  // Goes through the on-screen button, the second way to the dialog besides the back key.
  ASSERT_TRUE(g.Press(g.MainMenu(), "QuitButton"));
  EXPECT_TRUE(g.MainMenu()->exitDialog->ActiveSelf());
}

TEST(MainMenu, StoreAndPrivacyButtonsOpenTheSettingsAddresses) {
  test::Frontend g;
  RecordingPlatform platform;
  g->SetPlatform(&platform);
  GameSettings settings;
  std::string error;
  ASSERT_TRUE(GameSettings::Load(GameSettings::FileOf(*g), settings, error)) << error;
  ASSERT_TRUE(g.Press(g.MainMenu(), "MoreGames"));
  ASSERT_TRUE(g.Press(g.MainMenu(), "PrivacyPolicy"));
  EXPECT_EQ(platform.opened, (std::vector<std::string>{settings.moreGamesUrl, settings.privacyUrl}));
  EXPECT_NE(settings.moreGamesUrl, settings.privacyUrl);
  g->SetPlatform(nullptr);
}

TEST(MainMenu, ABrokenSettingsFileOpensNothingAndSaysWhy) {
  test::TempDir assets;
  // The unnamed stream closes at the end of this statement, so the broken JSON is on disk before
  // the engine starts.
  std::ofstream(assets.path() / "settings.json") << "{";
  test::GameEngine g(assets.path());
  Engine& e = *g;
  RecordingPlatform platform;
  e.SetPlatform(&platform);
  // A bare menu component is enough here: `MoreFun` needs the settings file but not the rest of
  // the scene.
  auto* menu = e.CreateObject("Menu")->AddComponent<MainMenuScene>();
  menu->MoreFun();
  EXPECT_TRUE(platform.opened.empty());
  bool said = false;
  // Any recent error that names the settings file will do; the exact wording is left open.
  for (const auto& [level, msg] : e.log.Recent(LogLevel::Error))
    said = said || msg.find("settings.json") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace snack
