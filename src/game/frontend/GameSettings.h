#pragma once

#include <filesystem>
#include <string>

namespace snack {

class Engine;

// The addresses the main menu opens, from assets/settings.json:
//   {"moreGamesUrl": "https://...", "privacyUrl": "https://..."}
// The packager puts the real addresses there.
struct GameSettings {
  std::string moreGamesUrl;  // the developer's page in the store
  std::string privacyUrl;    // the privacy-policy page

  // Reads `file`; false with `error` naming the file and what is wrong.
  static bool Load(const std::filesystem::path& file, GameSettings& out, std::string& error);
  // settings.json of the engine's assets folder.
  static std::filesystem::path FileOf(const Engine& engine);
};

}  // namespace snack
