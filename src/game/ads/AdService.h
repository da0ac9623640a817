#pragma once

#include <string>

#include "engine/Time.h"
#include "game/ads/AdFormat.h"
#include "game/ads/AdSettings.h"

namespace snack {

// What an advertising service reports. A service may call these from any
// thread, at any moment, so whoever listens only takes note and acts on the
// main thread (AdsManagerWrapper queues them and handles them once a frame).
class AdServiceEvents {
 public:
  virtual ~AdServiceEvents() = default;
  virtual void OnStarted() = 0;
  virtual void OnLoaded(AdFormat format) = 0;
  // A full-screen advert was closed by the player.
  virtual void OnClosed(AdFormat format) = 0;
  // The player watched a rewarded video to its end.
  virtual void OnReward() = 0;
  virtual void OnPaidImpression(const AdImpression& impression) = 0;
};

// The advertising service as the game sees it. Every operation is called on
// the main thread and returns at once; the work happens later and is
// reported through AdServiceEvents.
class AdService {
 public:
  virtual ~AdService() = default;

  // Whether the player agreed to adverts chosen from what is known about them.
  virtual void SetConsent(bool granted) = 0;
  // Starts with the account's key, unit ids and test devices; OnStarted
  // follows when the service is ready. The settings are kept, never shown.
  virtual void Start(const AdSettings& account, AdServiceEvents& events) = 0;

  // Starts loading one advert of the format; OnLoaded follows. Loading a
  // format that is loaded or already loading does nothing.
  virtual void Load(AdFormat format) = 0;
  virtual bool IsLoaded(AdFormat format) const = 0;
  // Shows the loaded full-screen advert of the format; false (and nothing
  // shown) when none is loaded or another full-screen advert is up.
  virtual bool Show(AdFormat format) = 0;
  // Creates the banner or medium rectangle at `position`, `width` logical
  // pixels wide (0: the format's own width), and shows it as soon as it is
  // loaded.
  virtual void ShowBanner(AdFormat format, AdPosition position, float width) = 0;
  virtual void HideBanner(AdFormat format) = 0;
  virtual bool IsShowing(AdFormat format) const = 0;

  // Once a frame, on the main thread, with the game's real time.
  virtual void Update(Ticks realNow) = 0;
};

}  // namespace snack
