#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/ads/AdService.h"
#include "game/ads/AdTypes.h"
#include "game/ads/AdsManagerWrapper.h"
#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack::test {

// An account whose secrets are easy to look for in logs and answers.
inline constexpr const char* kTestKey = "key-SECRET-4711";
inline std::string TestAdsJson(bool enabled = true) {
  return std::string(R"({"enabled": )") + (enabled ? "true" : "false") +
         R"(, "platform": "Test Platform", "sdkKey": ")" + kTestKey + R"(",
      "units": {"Interstitial": "unit-SECRET-inter", "Rewarded": "unit-SECRET-rewarded", "Banner": "unit-SECRET-banner",
                "MRec": "unit-SECRET-mrec", "AppOpen": "unit-SECRET-appopen"},
      "testDevices": ["device-SECRET-1"]})";
}

// A service the test drives by hand: it notes what the wrapper asks of it
// and reports only what the test tells it to.
class FakeAdService : public AdService {
 public:
  void SetConsent(bool granted) override { consent = granted; }
  void Start(const AdSettings& a, AdServiceEvents& e) override {
    account = a;
    events = &e;
    calls.push_back("Start");
  }
  void Load(AdFormat f) override { calls.push_back(std::string("Load ") + AdFormatName(f)); }
  bool IsLoaded(AdFormat f) const override { return loaded.count(f) > 0; }
  bool Show(AdFormat f) override {
    calls.push_back(std::string("Show ") + AdFormatName(f));
    if (!loaded.count(f)) return false;
    loaded.erase(f);
    showing.insert(f);
    return true;
  }
  void ShowBanner(AdFormat f, AdPosition p, float width) override {
    calls.push_back(std::string("ShowBanner ") + AdFormatName(f) + " " + AdPositionName(p) + " " +
                    std::to_string(static_cast<int>(width)));
    showing.insert(f);
  }
  void HideBanner(AdFormat f) override {
    calls.push_back(std::string("HideBanner ") + AdFormatName(f));
    showing.erase(f);
  }
  bool IsShowing(AdFormat f) const override { return showing.count(f) > 0; }
  void Update(Ticks) override { ++updates; }

  // The player closes the full-screen advert.
  void Close(AdFormat f) {
    showing.erase(f);
    events->OnClosed(f);
  }
  // The calls noted since the last look, and forgets them.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }

  std::optional<bool> consent;
  AdSettings account;
  AdServiceEvents* events = nullptr;
  std::set<AdFormat> loaded;
  std::set<AdFormat> showing;
  std::vector<std::string> calls;
  int updates = 0;
};

// Makes the wrapper of `engine` start a FakeAdService, left in `fake`.
inline void UseFakeService(Engine& engine, FakeAdService*& fake) {
  AdsManagerWrapper::Statics(engine).makeService = [&fake](Engine&, std::string*) {
    auto s = std::make_unique<FakeAdService>();
    fake = s.get();
    return std::unique_ptr<AdService>(std::move(s));
  };
}

// An engine with the advertising types, an assets folder holding ads.json
// (and whatever the test writes there), and one wrapper whose service is a
// FakeAdService, reached through `fake` once initialize made it.
struct AdsEngine {
  explicit AdsEngine(const std::string& adsJson = TestAdsJson()) {
    if (!adsJson.empty()) WriteFile(assets.path() / "ads.json", adsJson);
    engine = std::make_unique<Engine>(TestConfig(data.path(), assets.path()));
    RegisterAdTypes(engine->registry);
    UseFakeService(*engine, fake);
    ads = engine->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>();
  }
  Engine* operator->() { return engine.get(); }
  Engine& operator*() { return *engine; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kTicksPerSecond / 60);
  }
  // initialize, then the service reports that it has started.
  void Started(bool consent = true) {
    ads->initialize(consent);
    fake->events->OnStarted();
    Frames(1);
    fake->Take();
  }
  int LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& [level, line] : engine->log.Recent()) n += line.find(part) != std::string::npos;
    return n;
  }

  TempDir assets;
  TempDir data;
  std::unique_ptr<Engine> engine;
  AdsManagerWrapper* ads = nullptr;
  FakeAdService* fake = nullptr;
};

}  // namespace snack::test
