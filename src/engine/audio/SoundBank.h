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
  //
  // With a cache folder, each rendered clip is also kept there, keyed by its
  // recipe's text and the synth's version, and read back instead of rendered
  // on later loads; a cache that cannot be read or written only costs the
  // rendering.
  bool Load(const std::filesystem::path& folder, std::string* error, int threads = 0,
            const std::filesystem::path& cacheFolder = {});

  // Raise whenever the synth's output for an unchanged recipe changes, so
  // cached clips from older builds are not used.
  static constexpr const char* kSynthVersion = "synth-1";

  const PcmClip* Find(std::string_view name) const;
  // Sorted.
  std::vector<std::string> Names() const;
  // The names of the cache files that hold these recipes' renders (the
  // cache keeps no others).
  const std::vector<std::string>& CacheFileNames() const { return cacheFiles_; }

 private:
  std::map<std::string, PcmClip, std::less<>> clips_;
  std::vector<std::string> cacheFiles_;
};

}  // namespace snack
