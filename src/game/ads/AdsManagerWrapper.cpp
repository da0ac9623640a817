#include "game/ads/AdsManagerWrapper.h"

#include <utility>

#include "game/ads/HouseAdCatalogue.h"
#include "game/ads/HouseAdService.h"
#include "game/analytics/Analytics.h"

namespace snack {

namespace {

constexpr size_t kMaxRequests = 256;
// Banners are this wide, and never stretched to the screen.
constexpr float kBannerWidth = 320;

// Builds the service used when no factory is set. Returns null, with `error` filled by the
// catalogue's Load, when the catalogue cannot be read.
std::unique_ptr<AdService> MakeHouseAdverts(Engine& engine, std::string* error) {
  HouseAdCatalogue catalogue;
  if (!HouseAdCatalogue::Load(HouseAdCatalogue::FileOf(engine), engine.assets, catalogue, *error)) return nullptr;
  return std::make_unique<HouseAdService>(engine, std::move(catalogue));
}

}  // namespace

void AdsManagerWrapper::Describe(TypeBuilder<AdsManagerWrapper>& b) {
  b.Base<Component>();
  b.Field("_log", &AdsManagerWrapper::_log);
  b.Property<bool>(
      "isRewarded", [](const AdsManagerWrapper& a) { return a.isRewarded.load(); },
      [](AdsManagerWrapper& a, bool on) { a.isRewarded.store(on); });
  b.Field("InitSucceded", &AdsManagerWrapper::InitSucceded);
  b.Field("AdShown", &AdsManagerWrapper::AdShown);
  b.Method("initialize", [](AdsManagerWrapper& a, bool agree) { a.initialize(agree); });
  b.Method("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial);
  b.Method("ShowBanner", [](AdsManagerWrapper& a, int pos) { a.ShowBanner(static_cast<AdPosition>(pos)); });
  b.Method("HideBanner", &AdsManagerWrapper::HideBanner);
  b.Method("ShowRectBanner", [](AdsManagerWrapper& a, int pos) { a.ShowRectBanner(static_cast<AdPosition>(pos)); });
  b.Method("HideRectBanner", &AdsManagerWrapper::HideRectBanner);
  b.Method("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen);
  b.Method("setTime1ForAds", &AdsManagerWrapper::setTime1ForAds);
  b.Method("Log", [](AdsManagerWrapper& a, std::string text) { a.Log(text); });
}

void AdsManagerWrapper::Awake() {
  Shared& shared = Statics(engine());
  // The first wrapper stays and survives scene loads. A later one, such as a copy in a scene
  // loaded again, destroys its own object and leaves the shared pointer alone.
  if (shared.Instance && shared.Instance.get() != this) {
    engine().Destroy(&Owner());
    return;
  }
  shared.Instance = this;
  engine().DontDestroyOnLoad(&Owner());
}

void AdsManagerWrapper::OnDestroy() {
  // The service's thread stops here, while everything it reports into is alive.
  service_.reset();
}

bool AdsManagerWrapper::AdvertsOff(Engine& engine) {
  AdsManagerWrapper* ads = Instance(engine);
  return !ads || ads->TurnedOff();
}

bool AdsManagerWrapper::AccountUsable() {
  if (Statics(engine()).turnedOff) return false;
  if (accountState_ == Account::Unread) {
    std::string error;
    if (!AdSettings::Load(AdSettings::FileOf(engine()), account_, error)) {
      engine().log.Error("adverts stay off: " + error);
      accountState_ = Account::Broken;
    } else {
      accountState_ = account_.enabled ? Account::Usable : Account::Disabled;
    }
  }
  return accountState_ == Account::Usable;
}

bool AdsManagerWrapper::TurnedOff() { return !AccountUsable() || (initializeCalled_ && !service_); }

// ---- reports from the service's thread ----------------------------------------

void AdsManagerWrapper::Queue(Report report) {
  std::lock_guard<std::mutex> hold(reportsMutex_);
  reports_.push_back(std::move(report));
}

// The format is only a filler: Handle does not read it for a Started report, nor for a Paid one.
void AdsManagerWrapper::OnStarted() { Queue({Report::Kind::Started, AdFormat::Banner, {}}); }
void AdsManagerWrapper::OnLoaded(AdFormat format) { Queue({Report::Kind::Loaded, format, {}}); }
void AdsManagerWrapper::OnClosed(AdFormat format) { Queue({Report::Kind::Closed, format, {}}); }
// A flag, not a queued report: two rewards before the same Update run RewardHandle once.
void AdsManagerWrapper::OnReward() { isRewarded.store(true); }
void AdsManagerWrapper::OnPaidImpression(const AdImpression& impression) {
  Queue({Report::Kind::Paid, AdFormat::Banner, impression});
}

// ---- the frame ----------------------------------------------------------------

void AdsManagerWrapper::Update() {
  if (service_) service_->Update(engine().time.RealNow());
  std::vector<Report> reports;
  {
    std::lock_guard<std::mutex> hold(reportsMutex_);
    reports.swap(reports_);
  }
  for (const Report& r : reports) Handle(r);
  DispatchReward();
}

void AdsManagerWrapper::DispatchReward() {
  if (!isRewarded.exchange(false)) return;
  // One video, one reward: the callback is used up.
  std::function<void()> reward = std::move(RewardHandle);
  RewardHandle = nullptr;
  if (reward) reward();
}

void AdsManagerWrapper::Handle(const Report& report) {
  switch (report.kind) {
    case Report::Kind::Started:
      InitSucceded = true;
      Log("InitSuccess");
      service_->Load(AdFormat::Interstitial);
      service_->Load(AdFormat::Rewarded);
      service_->Load(AdFormat::AppOpen);
      break;
    case Report::Kind::Loaded:
      Log(std::string("Loaded ") + AdFormatName(report.format));
      break;
    case Report::Kind::Closed:
      Log(std::string("Closed ") + AdFormatName(report.format));
      if (fullScreen_ == report.format) {
        fullScreen_.reset();
        if (timeHeld_) engine().time.SetTimeScale(timeScaleToRestore_);
        timeHeld_ = false;
        // An advert drawn in the game's own window causes no return to the
        // foreground; one that took the foreground causes the return still
        // to come, which is the only one it may swallow.
        if (!inBackground_) AdShown = false;
      }
      if (report.format == AdFormat::Rewarded) {
        // A reward that came with the close still counts; a video closed
        // before its end earns nothing, then or later.
        DispatchReward();
        RewardHandle = nullptr;
      }
      if (report.format == AdFormat::Interstitial || report.format == AdFormat::Rewarded) service_->Load(report.format);
      break;
    case Report::Kind::Paid:
      Log("Paid impression: " + report.impression.format);
      ReportRevenue(report.impression);
      break;
  }
}

void AdsManagerWrapper::Animate() {
  // Runs after the frame's taps, updates and timed calls, so the time scale
  // read here is the one the game settled on in the frame the advert came
  // up (a pause panel asks for its interstitial, then stops the time). While
  // the advert stays up, any time scale the game sets is kept for later and
  // the time held at 0.
  if (!fullScreen_) return;
  Time& time = engine().time;
  // With the game at 1, the first pass saves 1 and sets 0. Later passes read 0 and keep the saved
  // 1. If the game sets 0.5 meanwhile, 0.5 is saved and the time goes back to 0.
  if (!timeHeld_ || time.TimeScale() != 0) timeScaleToRestore_ = time.TimeScale();
  timeHeld_ = true;
  time.SetTimeScale(0);
}

void AdsManagerWrapper::OnApplicationPause(bool paused) {
  inBackground_ = paused;
  if (paused) return;
  if (AdShown) {
    AdShown = false;
    return;
  }
  if (isDealayCompleteForAds()) ShowAppOpen();
}

// ---- requests -------------------------------------------------------------------

void AdsManagerWrapper::Record(std::string request) {
  if (!InitSucceded) request += " (service not started)";
  requests_.push_back(std::move(request));
  // The 257th entry drops the oldest 128 and leaves 129, so trimming is needed only now and then.
  if (requests_.size() > kMaxRequests) requests_.erase(requests_.begin(), requests_.begin() + kMaxRequests / 2);
}

void AdsManagerWrapper::initialize(bool agree) { initialize(agree, agree); }

void AdsManagerWrapper::initialize(bool agree, bool recordAnalytics) {
  Record("initialize");
  if (service_) {
    // Started already: only the answer can change.
    consent_ = agree;
    service_->SetConsent(agree);
    Analytics::Of(engine()).Start(recordAnalytics);
    return;
  }
  if (initializeCalled_) return;  // adverts stay off, as the first call found
  initializeCalled_ = true;
  if (!AccountUsable()) {
    if (accountState_ != Account::Broken) engine().log.Info("adverts are off this run");
    return;
  }
  std::string error;
  const ServiceFactory& make = Statics(engine()).makeService;
  service_ = make ? make(engine(), &error) : MakeHouseAdverts(engine(), &error);
  if (!service_) {
    engine().log.Error("adverts stay off: " + error);
    return;
  }
  consent_ = agree;
  service_->SetConsent(agree);
  Analytics::Of(engine()).Start(recordAnalytics);
  Log("InitCalled");
  service_->Start(account_, *this);
}

void AdsManagerWrapper::ChangeConsent(bool agree) {
  if (service_) {
    consent_ = agree;
    service_->SetConsent(agree);
  }
  Analytics::Of(engine()).Start(agree);
}

void AdsManagerWrapper::Shown(AdFormat format) {
  // Coming back from a full-screen advert is no reason for an app-open one.
  AdShown = true;
  fullScreen_ = format;
  // Makes the next Animate save the current time scale afresh, not keep one from an earlier
  // advert.
  timeHeld_ = false;
}

void AdsManagerWrapper::ShowInterstitial() {
  Record("ShowInterstitial");
  if (!InitSucceded || !service_) return;
  // A request that comes too early shows nothing; it only starts the loading, so that a later
  // request can succeed.
  if (!service_->IsLoaded(AdFormat::Interstitial)) {
    service_->Load(AdFormat::Interstitial);
    return;
  }
  if (service_->Show(AdFormat::Interstitial)) Shown(AdFormat::Interstitial);
}

void AdsManagerWrapper::ShowRewardedVideo(std::function<void()> _Reward) {
  Record("ShowRewardedVideo");
  if (!InitSucceded || !service_) return;
  // The reward always reaches RewardHandle through isRewarded: nothing is
  // subscribed per call, so one reward runs the callback once.
  if (!service_->IsLoaded(AdFormat::Rewarded)) {
    service_->Load(AdFormat::Rewarded);
    return;
  }
  if (!service_->Show(AdFormat::Rewarded)) return;
  // Stored only once the video is up: a request that fails drops its own callback and leaves the
  // earlier one in place.
  RewardHandle = std::move(_Reward);
  Shown(AdFormat::Rewarded);
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
  return InitSucceded && service_ && service_->IsLoaded(AdFormat::Rewarded);
}

void AdsManagerWrapper::ShowBanner(AdPosition pos) {
  Record(std::string("ShowBanner ") + PositionName(pos));
  if (InitSucceded && service_) service_->ShowBanner(AdFormat::Banner, pos, kBannerWidth);
}

void AdsManagerWrapper::HideBanner() {
  Record("HideBanner");
  if (InitSucceded && service_) service_->HideBanner(AdFormat::Banner);
}

void AdsManagerWrapper::ShowRectBanner(AdPosition pos) {
  Record(std::string("ShowRectBanner ") + PositionName(pos));
  // Width 0 asks for the format's own width.
  if (InitSucceded && service_) service_->ShowBanner(AdFormat::MRec, pos, 0);
}

void AdsManagerWrapper::HideRectBanner() {
  Record("HideRectBanner");
  if (InitSucceded && service_) service_->HideBanner(AdFormat::MRec);
}

void AdsManagerWrapper::ShowAppOpen() {
  Record("ShowAppOpen");
  if (!InitSucceded || !service_) return;
  if (service_->IsLoaded(AdFormat::AppOpen) && service_->Show(AdFormat::AppOpen)) Shown(AdFormat::AppOpen);
  // Shown or not, the next one starts loading.
  service_->Load(AdFormat::AppOpen);
}

bool AdsManagerWrapper::isDealayCompleteForAds() {
  // The game's own real time, not the computer's clock: it is what a
  // recording carries, so a replay decides alike however long the machine
  // stood still, and a stall counts as the one short frame it costs the game.
  Shared& shared = Statics(engine());
  const Ticks now = engine().time.RealNow();
  if (shared.Time1ForAds && now - *shared.Time1ForAds <= shared.appOpenSpacing) return false;
  shared.Time1ForAds = now;
  return true;
}

void AdsManagerWrapper::setTime1ForAds() { Statics(engine()).Time1ForAds = engine().time.RealNow(); }

void AdsManagerWrapper::Log(const std::string& text) {
  engine().log.Info(text);
  if (_log) _log->text = text;
}

// ---- revenue --------------------------------------------------------------------

const char* AdsManagerWrapper::AdTypeOf(const std::string& format) {
  if (format == AdFormatName(AdFormat::Interstitial)) return "INTER";
  if (format == AdFormatName(AdFormat::Rewarded)) return "REWARDED";
  if (format == AdFormatName(AdFormat::MRec)) return "MREC";
  if (format == AdFormatName(AdFormat::AppOpen)) return "APPOPEN";
  // Also the answer for any format name that is not matched above.
  return "BANNER";
}

void AdsManagerWrapper::ReportRevenue(const AdImpression& impression) {
  Analytics& analytics = Analytics::Of(engine());
  // Only the ad_impression event depends on this check; NewAdEvent below is called for each paid
  // impression.
  if (analytics.EventsStarted()) {
    Json params = Json::MakeObject();
    params.Set("ad_platform", account_.platform);
    params.Set("ad_source", impression.networkName);
    params.Set("ad_unit_name", impression.unitId);
    params.Set("ad_format", impression.format);
    params.Set("value", impression.revenue);
    params.Set("currency", "USD");
    analytics.LogEvent("ad_impression", params);
  }
  analytics.NewAdEvent(AdTypeOf(impression.format), account_.platform, impression.unitId, impression.revenue);
}

}  // namespace snack
