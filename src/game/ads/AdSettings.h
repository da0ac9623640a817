#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/ads/AdFormat.h"

namespace snack {

class Engine;

// The advertising account, from assets/ads.json:
//   {"enabled": true, "platform": "...", "sdkKey": "...",
//    "units": {"Interstitial": "...", "Rewarded": "...", "Banner": "...", "MRec": "...", "AppOpen": "..."},
//    "testDevices": ["..."]}
// The key, the unit ids and the test devices are the account's secrets: they
// go to the service and nowhere else (not the log, the driver, the screen).
struct AdSettings {
  bool enabled = true;   // false: no advert service at all, as with --no-ads
  std::string platform;  // the service's name, reported with every paid impression
  std::string SdkKey;    // the account key; empty: the service cannot start
  std::string InterID;   // unit ids, one per format
  std::string RewardedID;
  std::string BannerID;
  std::string RectBannerID;
  std::string AppOpenID;
  std::vector<std::string> TestDevices;

  const std::string& Unit(AdFormat format) const;
  std::string& Unit(AdFormat format);

  // Reads `file`; false with `error` naming the file and the field (never a
  // secret's value).
  static bool Load(const std::filesystem::path& file, AdSettings& out, std::string& error);
  // ads.json of the engine's assets folder.
  static std::filesystem::path FileOf(const Engine& engine);
};

}  // namespace snack
