#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ads/AdFormat.h"

namespace snack {

class AssetCatalog;
class Engine;

// One house advert: a card about the game itself. "{level}" in a text
// stands for the highest donut-shop level the player can play.
struct HouseAdCard {
  std::string name;
  std::string headline;  // the title of full-screen cards and medium rectangles
  std::string line;      // a sentence under the headline
  std::string banner;    // the one short line of a banner
  std::string picture;   // sprite drawn on full-screen cards and medium rectangles
  std::string icon;      // small coloured sprite at the start of a banner
};

// The house advert service's stock and its simulated timings, from
// assets/house_adverts.json. Times are seconds of the game's real time.
struct HouseAdCatalogue {
  std::string network;  // reported as the impression's network
  float startSeconds = 1;
  std::array<float, kAdFormats.size()> loadSeconds{};  // by AdFormat
  float interstitialCloseSeconds = 5;                  // before an interstitial's close control appears
  float rewardedSeconds = 10;                          // length of a rewarded video
  std::vector<HouseAdCard> cards;

  float LoadSeconds(AdFormat format) const { return loadSeconds[static_cast<size_t>(format)]; }

  // Reads `file`, checking every picture against `art`; false with `error`
  // naming the file, the card and the field.
  static bool Load(const std::filesystem::path& file, const AssetCatalog& art, HouseAdCatalogue& out,
                   std::string& error);
  static std::filesystem::path FileOf(const Engine& engine);
};

}  // namespace snack
