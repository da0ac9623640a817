#include "game/ads/AdsManagerWrapper.h"

#include <utility>

namespace snack {

namespace {

constexpr auto kAppOpenSpacing = std::chrono::seconds(30);
constexpr size_t kMaxRequests = 256;

}  // namespace

void AdsManagerWrapper::Describe(TypeBuilder<AdsManagerWrapper>& b) {
  b.Base<Component>();
  b.Field("SdkKey", &AdsManagerWrapper::SdkKey);
  b.Field("InterID", &AdsManagerWrapper::InterID);
  b.Field("RewardedID", &AdsManagerWrapper::RewardedID);
  b.Field("BannerID", &AdsManagerWrapper::BannerID);
  b.Field("RectBannerID", &AdsManagerWrapper::RectBannerID);
  b.Field("AppOpenID", &AdsManagerWrapper::AppOpenID);
  b.Field("TestDevices", &AdsManagerWrapper::TestDevices);
  b.Field("_log", &AdsManagerWrapper::_log);
  b.Field("isRewarded", &AdsManagerWrapper::isRewarded);
  b.Field("InitSucceded", &AdsManagerWrapper::InitSucceded);
  b.Field("AdShown", &AdsManagerWrapper::AdShown);
  b.Method("initialize", &AdsManagerWrapper::initialize);
  b.Method("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial);
  b.Method("ShowBanner", [](AdsManagerWrapper& a, int pos) { a.ShowBanner(static_cast<AdPosition>(pos)); });
  b.Method("HideBanner", &AdsManagerWrapper::HideBanner);
  b.Method("ShowRectBanner", [](AdsManagerWrapper& a, int pos) { a.ShowRectBanner(static_cast<AdPosition>(pos)); });
  b.Method("HideRectBanner", &AdsManagerWrapper::HideRectBanner);
  b.Method("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen);
  b.Method("setTime1ForAds", &AdsManagerWrapper::setTime1ForAds);
  b.Method("Log", [](AdsManagerWrapper& a, std::string text) { a.Log(text); });
}

const char* AdsManagerWrapper::PositionName(AdPosition pos) {
  switch (pos) {
    case AdPosition::TopCenter: return "TopCenter";
    case AdPosition::BottomRight: return "BottomRight";
  }
  return "?";
}

void AdsManagerWrapper::Awake() {
  Shared& shared = Statics(engine());
  if (shared.Instance && shared.Instance.get() != this) {
    engine().Destroy(&Owner());
    return;
  }
  shared.Instance = this;
  engine().DontDestroyOnLoad(&Owner());
}

void AdsManagerWrapper::Update() {
  if (!isRewarded) return;
  isRewarded = false;
  if (RewardHandle) RewardHandle();
}

void AdsManagerWrapper::OnApplicationPause(bool paused) {
  if (paused) return;
  if (AdShown) {
    AdShown = false;
    return;
  }
  if (isDealayCompleteForAds()) ShowAppOpen();
}

void AdsManagerWrapper::Record(std::string request) {
  if (!InitSucceded) request += " (service not started)";
  requests_.push_back(std::move(request));
  if (requests_.size() > kMaxRequests) requests_.erase(requests_.begin(), requests_.begin() + kMaxRequests / 2);
}

void AdsManagerWrapper::initialize(bool) {
  Record("initialize");
  Log("InitCalled");
}

void AdsManagerWrapper::ShowInterstitial() { Record("ShowInterstitial"); }

void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
  Record("ShowRewardedVideo");
  // Only a video that is shown carries its reward; with none loaded the
  // service would only start a load, so the callback is not kept.
  if (!IsRewardedVideoAvailable()) return;
  RewardHandle = std::move(_Reward);
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const { return false; }

void AdsManagerWrapper::ShowBanner(AdPosition pos) { Record(std::string("ShowBanner ") + PositionName(pos)); }

void AdsManagerWrapper::HideBanner() { Record("HideBanner"); }

void AdsManagerWrapper::ShowRectBanner(AdPosition pos) { Record(std::string("ShowRectBanner ") + PositionName(pos)); }

void AdsManagerWrapper::HideRectBanner() { Record("HideRectBanner"); }

void AdsManagerWrapper::ShowAppOpen() { Record("ShowAppOpen"); }

bool AdsManagerWrapper::isDealayCompleteForAds() {
  Shared& shared = Statics(engine());
  Clock::time_point now = Clock::now();
  // The stamp starts at the earliest time there is; compare without
  // subtracting from it, which would overflow.
  if (shared.Time1ForAds != Clock::time_point::min() && now - shared.Time1ForAds <= kAppOpenSpacing) return false;
  shared.Time1ForAds = now;
  return true;
}

void AdsManagerWrapper::setTime1ForAds() { Statics(engine()).Time1ForAds = Clock::now(); }

void AdsManagerWrapper::Log(const std::string& text) {
  engine().log.Info(text);
  if (_log) _log->text = text;
}

}  // namespace snack
