#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/ads/AdFormat.h"
#include "game/ads/AdService.h"
#include "game/ads/AdSettings.h"

namespace snack {

// The one door to the advertising service. It starts the service with the
// account of assets/ads.json, keeps interstitials, rewarded videos and
// app-open adverts loaded, shows and hides adverts when screens ask, holds
// the game's time still behind a full-screen advert, hands a reward to the
// game on the main thread, asks for an app-open advert when the game comes
// back to the foreground (at most one per 30 s of the game's real time), and
// reports every paid impression to the analytics services. Until the service
// has started (InitSucceded) every request is dropped, not queued; with
// --no-ads or "enabled": false in the settings it never starts.
//
// The service reports from its own thread: those reports are only queued
// (the reward only sets isRewarded) and acted on in the wrapper's Update.
//
// One wrapper lives for the whole run: the first one made keeps itself across
// scene loads, any later one removes its own object.
class AdsManagerWrapper : public Component, private AdServiceEvents {
 public:
  using AdPosition = snack::AdPosition;
  // Makes the service `initialize` starts; nullptr, with a message, when it cannot.
  using ServiceFactory = std::function<std::unique_ptr<AdService>(Engine&, std::string* error)>;

  // What the game keeps as static fields of the wrapper, per engine.
  struct Shared {
    Ref<AdsManagerWrapper> Instance;
    // The game's real time (unscaled, as recordings carry it) of the last
    // return to the foreground that could ask for an app-open advert; empty
    // until the first, which always can.
    std::optional<Ticks> Time1ForAds;
    // The least real time between two app-open requests of returns: 30 s.
    Ticks appOpenSpacing = 30 * kTicksPerSecond;
    std::vector<std::function<void()>> onInitializeEvent;  // never raised
    bool turnedOff = false;                                // --no-ads: no service at all this run
    ServiceFactory makeService;                            // empty: the house adverts
  };

  static void Describe(TypeBuilder<AdsManagerWrapper>& b);
  static Shared& Statics(Engine& engine) { return engine.Local<Shared>(); }
  // The live wrapper, or nullptr when the scene has none.
  static AdsManagerWrapper* Instance(Engine& engine) { return Statics(engine).Instance.get(); }
  // No advertising service this run (--no-ads).
  static void TurnOff(Engine& engine) { Statics(engine).turnedOff = true; }
  // No adverts can show this run: --no-ads, "enabled": false, a broken
  // account, a service that could not be made, or no wrapper at all. What the
  // screens say about adverts (the "Ad" marks, "Watch" and its video icon)
  // goes with them.
  static bool AdvertsOff(Engine& engine);

  Ref<Text> _log;  // optional: shows the last diagnostic line

  // The reward callback of the rewarded video on screen: used up by its
  // reward, dropped when the video closes.
  std::function<void()> RewardHandle;
  std::atomic<bool> isRewarded = false;  // the service reported a reward; handled next frame
  bool InitSucceded = false;             // the service has started
  // A full-screen advert is up, or closed while the game was in the
  // background: the return it causes shows no app-open advert.
  bool AdShown = false;

  void Awake() override;
  // Acts on what the service reported, and hands a reward to the game.
  void Update() override;
  // Holds the game's time still behind a full-screen advert.
  void Animate() override;
  void OnDestroy() override;
  // A return to the foreground may ask for an app-open advert, at most one
  // per 30 s of the game's real time.
  void OnApplicationPause(bool paused) override;

  // Starts the service; `agree` is the player's answer to the terms and
  // decides whether the service may choose adverts from what it knows about
  // the player, and whether anything is recorded for analytics.
  void initialize(bool agree);
  // The same, with analytics recorded only when `recordAnalytics`: the advert
  // test screen tries either answer on the service, but records nothing for
  // a player who did not say yes.
  void initialize(bool agree, bool recordAnalytics);
  // The player changed the answer (the settings): the analytics start or
  // stop at once, and a service already made is told. A service made later
  // takes the answer initialize is given.
  void ChangeConsent(bool agree);
  void ShowInterstitial();
  void ShowRewardedVideo(std::function<void()> _Reward);
  bool IsRewardedVideoAvailable() const;
  void ShowBanner(AdPosition pos);
  void HideBanner();
  void ShowRectBanner(AdPosition pos);
  void HideRectBanner();
  void ShowAppOpen();
  // True when more than 30 s of the game's real time passed since
  // Time1ForAds (or there is none yet); then also restamps it.
  bool isDealayCompleteForAds();
  void setTime1ForAds();
  void Log(const std::string& text);

  // The paid-impression report: "ad_impression" to the general analytics
  // service, an advert event to the game one.
  void ReportRevenue(const AdImpression& impression);
  // The game-analytics advert type of a service's format name: "INTER",
  // "REWARDED", "BANNER", "MREC", "APPOPEN"; anything else is a banner.
  static const char* AdTypeOf(const std::string& format);

  // The service, once initialize made one.
  AdService* service() const { return service_.get(); }
  // Adverts are off this run: --no-ads, "enabled": false or a broken
  // assets/ads.json (read the first time anything asks), or initialize made
  // no service.
  bool TurnedOff();
  // What initialize told the service about consent; empty before.
  std::optional<bool> ConsentGiven() const { return consent_; }
  // The full-screen advert on screen, as far as the wrapper knows.
  std::optional<AdFormat> FullScreenShown() const { return fullScreen_; }

  // Every request received, oldest first ("ShowBanner TopCenter"), the
  // dropped ones included.
  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  static const char* PositionName(AdPosition pos) { return AdPositionName(pos); }

 private:
  struct Report {
    enum class Kind { Started, Loaded, Closed, Paid } kind;
    AdFormat format = AdFormat::Banner;
    AdImpression impression;
  };

  // Any thread: the service's reports, queued for Update.
  void OnStarted() override;
  void OnLoaded(AdFormat format) override;
  void OnClosed(AdFormat format) override;
  void OnReward() override;
  void OnPaidImpression(const AdImpression& impression) override;
  void Queue(Report report);

  void Handle(const Report& report);
  // Runs the reward callback if the service reported a reward.
  void DispatchReward();
  // Reads assets/ads.json once; false when the adverts stay off.
  bool AccountUsable();
  // Main thread: a full-screen advert came up.
  void Shown(AdFormat format);
  void Record(std::string request);

  AdSettings account_;
  enum class Account { Unread, Usable, Disabled, Broken } accountState_ = Account::Unread;
  bool initializeCalled_ = false;
  bool inBackground_ = false;  // between a pause and the return to the foreground
  std::optional<bool> consent_;
  std::vector<std::string> requests_;
  std::optional<AdFormat> fullScreen_;
  bool timeHeld_ = false;  // the time scale to restore has been read
  float timeScaleToRestore_ = 1;

  std::mutex reportsMutex_;
  std::vector<Report> reports_;
  // Last, so the service (and its thread) goes before what it reports into.
  std::unique_ptr<AdService> service_;
};

}  // namespace snack
