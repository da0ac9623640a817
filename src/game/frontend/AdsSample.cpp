#include "game/frontend/AdsSample.h"

#include "engine/Engine.h"
#include "engine/i18n/Phrase.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

namespace {

AdsManagerWrapper* Ads(Engine& engine) { return AdsManagerWrapper::Instance(engine); }

std::string Formats(const AdService& service, bool (AdService::*has)(AdFormat) const) {
  std::string out;
  for (AdFormat f : kAdFormats)
    if ((service.*has)(f)) out += (out.empty() ? "" : ", ") + std::string(AdFormatName(f));
  return out.empty() ? N_("none") : out;
}

}  // namespace

void AdsSample::Describe(TypeBuilder<AdsSample>& b) {
  b.Base<Component>();
  b.Field("logLine", &AdsSample::logLine);
  b.Field("stateLine", &AdsSample::stateLine);
  b.Field("rewardLine", &AdsSample::rewardLine);
  b.Field("rewards", &AdsSample::rewards);
  b.Method("ShowInterstitial", &AdsSample::ShowInterstitial);
  b.Method("ShowRewardedVideo", &AdsSample::ShowRewardedVideo);
  b.Method("ShowBanner", &AdsSample::ShowBanner);
  b.Method("HideBanner", &AdsSample::HideBanner);
  b.Method("ShowRectBanner", &AdsSample::ShowRectBanner);
  b.Method("HideRectBanner", &AdsSample::HideRectBanner);
  b.Method("ShowAppOpen", &AdsSample::ShowAppOpen);
  b.Method("PlayGame", &AdsSample::PlayGame);
}

void AdsSample::Start() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->_log = logLine;
}

void AdsSample::OnDestroy() {
  // The label is cleared only if it is still this screen's own, so one set by someone else in the
  // meantime stays.
  if (AdsManagerWrapper* ads = Ads(engine()); ads && ads->_log == logLine) ads->_log = nullptr;
}

void AdsSample::Update() {
  if (rewardLine) rewardLine->Say(Phrase(N_("Rewards: {n}")).With("n", rewards));
  if (!stateLine) return;
  AdsManagerWrapper* ads = Ads(engine());
  if (!ads || !ads->service()) {
    stateLine->text = N_("The advert service is not running");
    return;
  }
  const AdService& service = *ads->service();
  // TRANSLATORS: the advert test screen; {loaded} and {showing} list advert formats (Interstitial, Banner, ...).
  stateLine->Say(Phrase(N_("{state}. Loaded: {loaded}. Showing: {showing}."))
                     .WithWords("state", ads->InitSucceded ? N_("Started") : N_("Starting"))
                     .WithWords("loaded", Formats(service, &AdService::IsLoaded))
                     .WithWords("showing", Formats(service, &AdService::IsShowing)));
}

void AdsSample::ShowInterstitial() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->ShowInterstitial();
}

void AdsSample::ShowRewardedVideo() {
  // The reward callback may run after this screen has gone. It therefore holds a Ref and tests it
  // before counting, where a plain this could dangle.
  Ref<AdsSample> self(this);
  if (AdsManagerWrapper* ads = Ads(engine()))
    ads->ShowRewardedVideo([self] {
      if (self) ++self->rewards;
    });
}

void AdsSample::ShowBanner() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->ShowBanner(AdPosition::TopCenter);
}

void AdsSample::HideBanner() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->HideBanner();
}

void AdsSample::ShowRectBanner() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->ShowRectBanner(AdPosition::BottomRight);
}

void AdsSample::HideRectBanner() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->HideRectBanner();
}

void AdsSample::ShowAppOpen() {
  if (AdsManagerWrapper* ads = Ads(engine())) ads->ShowAppOpen();
}

void AdsSample::PlayGame() { engine().LoadScene("Game"); }

}  // namespace snack
