#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/PcmClip.h"

namespace snack {

// Every sound of the game, rendered from the recipes in one folder: each
// NAME.json becomes the clip NAME (see assets/audio/README.md).
class SoundBank {
 public:
  // Renders every recipe, the heaviest first, on `threads` threads (0: one
  // per core). On failure the bank keeps what it had and `error` names the
  // file, the place in it and the problem; with several broken files it
  // reports the first by name.
  bool Load(const std::filesystem::path& folder, std::string* error, int threads = 0);

  const PcmClip* Find(std::string_view name) const;
  // Sorted.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, PcmClip, std::less<>> clips_;
};

}  // namespace snack
