#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace snack {

class Engine;

// Reads a settings file of the assets folder (JSON, comments allowed); false
// with `error` naming the file and, for bad JSON, the line and column. With
// `keys`, also where each member's key is (see ParseJson).
bool ReadSettingsFile(const std::filesystem::path& file, Json& doc, std::string& error,
                      std::vector<JsonKeyAt>* keys = nullptr);

// The addresses the game opens, from assets/settings.json:
//   {"moreGamesUrl": "https://...", "privacyUrl": "https://...", "storePageUrl": "https://..."}
// The packager puts the real addresses there.
struct GameSettings {
  std::string moreGamesUrl;  // the developer's page in the store (main menu)
  std::string privacyUrl;    // the privacy-policy page (main menu)
  std::string storePageUrl;  // the game's page in the store (rating prompt)

  // Reads `file`; false with `error` naming the file and what is wrong.
  static bool Load(const std::filesystem::path& file, GameSettings& out, std::string& error);
  // The https address stored under `key` in `file` ("privacyUrl", or one
  // only scene data names, like "termsUrl"); false with `error` as Load.
  static bool Address(const std::filesystem::path& file, const std::string& key, std::string& url, std::string& error);
  // settings.json of the engine's assets folder.
  static std::filesystem::path FileOf(const Engine& engine);
};

}  // namespace snack
