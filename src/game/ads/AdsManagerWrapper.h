#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace snack {

// The one door to the advertising service. Screens ask it for banners and
// interstitials; until the service is started (InitSucceded), every request
// is dropped, not queued. This build has no advertising service, so the
// service never reports a start and every request stays a no-op; the wrapper
// keeps a list of what was asked so the screens' requests can be checked.
//
// One wrapper lives for the whole run: the first one made keeps itself across
// scene loads, any later one removes its own object.
class AdsManagerWrapper : public Component {
 public:
  // The service's two screen places this game uses.
  enum class AdPosition : int32_t { TopCenter = 0, BottomRight = 1 };

  using Clock = std::chrono::system_clock;

  // What the game keeps as static fields of the wrapper, per engine.
  struct Shared {
    Ref<AdsManagerWrapper> Instance;
    // Last return to the foreground that could ask for an app-open advert.
    Clock::time_point Time1ForAds = Clock::time_point::min();
    std::vector<std::function<void()>> onInitializeEvent;  // never raised
  };

  static void Describe(TypeBuilder<AdsManagerWrapper>& b);
  static Shared& Statics(Engine& engine) { return engine.Local<Shared>(); }
  // The live wrapper, or nullptr when the scene has none.
  static AdsManagerWrapper* Instance(Engine& engine) { return Statics(engine).Instance.get(); }

  // Settings of the advertising account; never logged.
  std::string SdkKey;
  std::string InterID;
  std::string RewardedID;
  std::string BannerID;
  std::string RectBannerID;
  std::string AppOpenID;
  std::vector<std::string> TestDevices;
  Ref<Text> _log;  // optional: shows the last diagnostic line

  std::function<void()> RewardHandle;  // reward callback of the last rewarded video shown
  bool isRewarded = false;             // the service reported a reward; handled next frame
  bool InitSucceded = false;           // the service has started
  bool AdShown = false;                // the next return to the foreground shows no app-open advert

  void Awake() override;
  // Hands a reported reward to the game on the main thread.
  void Update() override;
  // A return to the foreground may ask for an app-open advert, at most one per 30 s.
  void OnApplicationPause(bool paused) override;

  void initialize(bool agree);
  void ShowInterstitial();
  void ShowRewardedVideo(std::function<void()> _Reward);
  bool IsRewardedVideoAvailable() const;
  void ShowBanner(AdPosition pos);
  void HideBanner();
  void ShowRectBanner(AdPosition pos);
  void HideRectBanner();
  void ShowAppOpen();
  // True when more than 30 s passed since Time1ForAds; then also restamps it.
  bool isDealayCompleteForAds();
  void setTime1ForAds();
  void Log(const std::string& text);

  // Every request received, oldest first ("ShowBanner TopCenter"), the
  // dropped ones included.
  const std::vector<std::string>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  static const char* PositionName(AdPosition pos);

 private:
  void Record(std::string request);

  std::vector<std::string> requests_;
};

}  // namespace snack
