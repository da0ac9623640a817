#include "game/frontend/SplashManage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/i18n/Phrase.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/GameSettings.h"
#include "game/frame/StoredKeys.h"

namespace snack {

void SplashManage::Describe(TypeBuilder<SplashManage>& b) {
  b.Base<Component>();
  b.Field("MainMenuName", &SplashManage::MainMenuName);
  b.Field("TermsPanel", &SplashManage::TermsPanel);
  b.Field("PrivacyButton", &SplashManage::PrivacyButton);
  b.Field("Background", &SplashManage::Background);
  b.Field("userConsent", &SplashManage::userConsent);
  b.Field("progress", &SplashManage::progress);
  b.Field("progressFill", &SplashManage::progressFill);
  b.Field("progressLabel", &SplashManage::progressLabel);
  b.Method("OnClickYes", &SplashManage::OnClickYes);
  b.Method("OnClickNo", &SplashManage::OnClickNo);
  b.Method("OpenPrivacyPolicy", &SplashManage::OpenPrivacyPolicy);
}

void SplashManage::Start() {
  if (progress) progress->SetActive(false);
  if (engine().ActiveSceneBuildIndex() != 0) {
    if (Background) Background->SetActive(false);
    if (PrivacyButton) PrivacyButton->SetActive(true);
    return;
  }
  PrefStore& prefs = engine().prefs;
  if (prefs.GetInt(keys::kTermsShown) == 0) {
    if (TermsPanel) TermsPanel->SetActive(true);
    return;
  }
  userConsent = prefs.GetInt(keys::kUserConsent) != 0;
  StartAdverts();
  BeginHandOver();
}

void SplashManage::OnClickYes() { Answer(true); }
void SplashManage::OnClickNo() { Answer(false); }

void SplashManage::Answer(bool yes) {
  PrefStore& prefs = engine().prefs;
  prefs.SetInt(keys::kUserConsent, yes ? 1 : 0);
  prefs.SetInt(keys::kTermsShown, 1);
  userConsent = yes;
  StartAdverts();
  if (TermsPanel) TermsPanel->SetActive(false);
  if (engine().ActiveSceneBuildIndex() == 0) BeginHandOver();
}

void SplashManage::StartAdverts() {
  // The wrapper hears the player's real answer, which decides whether
  // anything about them is used or recorded.
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine())) ads->initialize(userConsent);
}

void SplashManage::BeginHandOver() {
  if (handOverStart_ >= 0) return;  // one hand-over, however often the answer comes
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine());
  adverts_ = ads && ads->service();
  handOverStart_ = engine().time.Seconds();
  if (progress) progress->SetActive(true);
  ShowProgress();
  StartRoutine(LoadNextScene());
}

Routine SplashManage::LoadNextScene() {
  co_await WaitSeconds(ServiceWait());
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine()); ads && adverts_) ads->ShowAppOpen();
  co_await WaitSeconds(AfterAppOpen());
  engine().LoadScene(engine().ActiveSceneBuildIndex() + 1);
}

float SplashManage::ServiceWait() const { return adverts_ ? kServiceWait : kServiceWaitWithoutAdverts; }
float SplashManage::AfterAppOpen() const { return adverts_ ? kAfterAppOpen : kAfterAppOpenWithoutAdverts; }

void SplashManage::OpenPrivacyPolicy() {
  std::string url;
  std::string error;
  if (!GameSettings::Address(GameSettings::FileOf(engine()), "privacyUrl", url, error)) {
    engine().log.Error("cannot open the privacy policy: " + error);
    return;
  }
  engine().OpenUrl(url);
}

std::optional<double> SplashManage::SecondsLeft() const {
  if (handOverStart_ < 0) return std::nullopt;
  const double elapsed = engine().time.Seconds() - handOverStart_;
  return std::max(0.0, static_cast<double>(ServiceWait()) + AfterAppOpen() - elapsed);
}

std::string SplashManage::Status() const {
  std::optional<double> left = SecondsLeft();
  if (!left) return WaitingForAnswer() ? N_("Waiting for your answer") : "";
  if (*left <= AfterAppOpen()) return N_("Opening the kitchen…");
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance(engine());
  if (!ads || !ads->service()) return N_("Warming up the fryer…");
  return ads->InitSucceded ? N_("Getting the adverts ready…") : N_("Starting the advert service…");
}

void SplashManage::Update() {
  if (handOverStart_ >= 0) ShowProgress();
}

void SplashManage::ShowProgress() {
  const double total = static_cast<double>(ServiceWait()) + AfterAppOpen();
  const double done = 1.0 - SecondsLeft().value_or(total) / total;
  if (progressFill) progressFill->SetFillAmount(static_cast<float>(done));
  if (progressLabel)
    // TRANSLATORS: the start-up's waiting line: what the game is doing, then how far it has come.
    progressLabel->Say(Phrase(N_("{status}  {percent}%"))
                           .WithWords("status", Status())
                           .With("percent", static_cast<int64_t>(std::floor(done * 100))));
}

}  // namespace snack
