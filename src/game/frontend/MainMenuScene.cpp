#include "game/frontend/MainMenuScene.h"

#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/GameSettings.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SettingsPanel.h"
#include "game/frame/SoundManager.h"

namespace snack {

void MainMenuScene::Describe(TypeBuilder<MainMenuScene>& b) {
  b.Base<BaseMenu>();
  b.Field("exitDialog", &MainMenuScene::exitDialog);
  b.Field("bg", &MainMenuScene::bg);
  b.Field("backButton", &MainMenuScene::backButton);
  b.Field("yesButton", &MainMenuScene::yesButton);
  b.Field("noButton", &MainMenuScene::noButton);
  b.Method("Play", &MainMenuScene::Play);
  b.Method("MoreFun", &MainMenuScene::MoreFun);
  b.Method("privacyopen", &MainMenuScene::privacyopen);
  b.Method("OnExitPanel", &MainMenuScene::OnExitPanel);
  b.Method("OnYes", &MainMenuScene::OnYes);
  b.Method("OnNo", &MainMenuScene::OnNo);
  b.Method("OnFinishedTest", &MainMenuScene::OnFinishedTest);
}

void MainMenuScene::Awake() {
  if (auto* ads = AdsManagerWrapper::Instance(engine())) ads->ShowBanner(AdsManagerWrapper::AdPosition::TopCenter);
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayBackGround(0);
}

void MainMenuScene::Play() {
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  if (auto* menus = MenuManager::Instance(engine())) menus->PushMenu(GameManager::GameState::SelectionScene);
}

// The member pointer selects which address to open, and `what` only words the error. The file is
// read on each press, and if loading fails nothing is opened.
void MainMenuScene::OpenSetting(std::string GameSettings::*address, const char* what) {
  GameSettings settings;
  std::string error;
  if (!GameSettings::Load(GameSettings::FileOf(engine()), settings, error)) {
    engine().log.Error(std::string("cannot open the ") + what + ": " + error);
    return;
  }
  engine().OpenUrl(settings.*address);
}

void MainMenuScene::MoreFun() { OpenSetting(&GameSettings::moreGamesUrl, "developer's page"); }

void MainMenuScene::privacyopen() { OpenSetting(&GameSettings::privacyUrl, "privacy policy"); }

// Shows the dialog and its dimming together with a rectangular banner and an interstitial request;
// OnNo takes back all but the interstitial.
void MainMenuScene::OnExitPanel() {
  if (auto* ads = AdsManagerWrapper::Instance(engine())) {
    ads->ShowRectBanner(AdsManagerWrapper::AdPosition::BottomRight);
    ads->ShowInterstitial();
  }
  if (bg) bg->SetActive(true);
  if (exitDialog) exitDialog->SetActive(true);
}

void MainMenuScene::OnYes() {
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  // The flush has to be requested before Quit, or changes still held in memory could be lost.
  engine().prefs.RequestFlush();
  engine().Quit();
}

void MainMenuScene::OnNo() {
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  // Only the rectangular banner goes; the top one requested in Awake is left as it is.
  if (auto* ads = AdsManagerWrapper::Instance(engine())) ads->HideRectBanner();
  if (bg) bg->SetActive(false);
  if (exitDialog) exitDialog->SetActive(false);
}

void MainMenuScene::OnBackBtnPress() {
  if (SettingsPanel::CloseIn(Owner())) return;
  OnExitPanel();
  engine().log.Info("Custom Back Button Implementation");
}

void MainMenuScene::OnFinishedTest() { engine().log.Info("OnFinishedTest"); }

}  // namespace snack
