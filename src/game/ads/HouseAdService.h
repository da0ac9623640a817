#pragma once

#include <array>
#include <mutex>
#include <optional>

#include "engine/Engine.h"
#include "game/ads/AdService.h"
#include "game/ads/HouseAdCatalogue.h"
#include "game/ads/TimedJobThread.h"

namespace snack {

// The advertising service the game ships with: house adverts only, no
// network. Its adverts are the game's own cards (the burger shop, the market,
// the next level...) drawn with the game's pictures and lettering. Starting
// and loading take the catalogue's simulated times, and every event is
// reported from the service's own thread, as a remote service would; the
// thread runs on the game's real time, so a run repeats exactly.
//
// Shown adverts are scene objects under one root ("HouseAdverts") kept
// across scene loads and drawn over every screen: the banner at the top
// centre, the medium rectangle at the bottom right, full-screen cards with
// their close control on top.
class HouseAdService : public AdService {
 public:
  HouseAdService(Engine& engine, HouseAdCatalogue catalogue);
  ~HouseAdService() override;

  // The live service of `engine`, or nullptr; the advert views close through it.
  static HouseAdService* Current(Engine& engine);

  void SetConsent(bool granted) override;
  void Start(const AdSettings& account, AdServiceEvents& events) override;
  void Load(AdFormat format) override;
  bool IsLoaded(AdFormat format) const override;
  bool Show(AdFormat format) override;
  void ShowBanner(AdFormat format, AdPosition position, float width) override;
  void HideBanner(AdFormat format) override;
  bool IsShowing(AdFormat format) const override;
  void Update(Ticks realNow) override;

  // The player closed the full-screen advert of `format` (main thread).
  void Close(AdFormat format);

  bool ConsentGranted() const;
  bool Started() const;
  const HouseAdCatalogue& catalogue() const { return catalogue_; }
  // The shown advert's scene object, or nullptr.
  SceneObject* View(AdFormat format) const;
  std::thread::id ServiceThread() const { return jobs_.WorkerId(); }

 private:
  struct Slot {
    bool loading = false;
    bool loaded = false;
  };
  // Where the game wants a banner or medium rectangle.
  struct Placement {
    bool wanted = false;
    AdPosition position = AdPosition::TopCenter;
    float width = 0;
  };

  Ticks Now() const { return engine_.time.RealNow(); }
  Slot& SlotOf(AdFormat f) { return slots_[static_cast<size_t>(f)]; }
  const Slot& SlotOf(AdFormat f) const { return slots_[static_cast<size_t>(f)]; }
  SceneObject* Stage();
  // Puts the next card of `format` on screen; nullptr when its prefab fails.
  SceneObject* OpenView(AdFormat format);
  void CloseView(AdFormat format);
  void ReportImpression(AdFormat format);

  Engine& engine_;
  HouseAdCatalogue catalogue_;
  AdSettings account_;
  AdServiceEvents* events_ = nullptr;

  // Shared with the service thread.
  mutable std::mutex mutex_;
  bool consent_ = false;
  bool starting_ = false;
  bool started_ = false;
  std::array<Slot, kAdFormats.size()> slots_;
  uint64_t rewardShow_ = 0;  // the rewarded video on screen; a closed one earns nothing

  // Main thread only.
  Ref<SceneObject> stage_;
  std::array<Ref<SceneObject>, kAdFormats.size()> views_;
  std::array<Placement, kAdFormats.size()> placements_;
  size_t nextCard_ = 0;  // the cards take turns, whatever the format
  std::optional<AdFormat> fullScreen_;

  // Last, so the thread stops before anything it uses goes.
  TimedJobThread jobs_;
};

}  // namespace snack
