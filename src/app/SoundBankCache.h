#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/SoundBank.h"

namespace snack {

// Rendering every sound takes a noticeable moment, and it is the same work
// for every engine built on the same assets: a process that starts the game
// many times (the play-through tests) renders each sound folder once and
// shares the result, which nobody changes after loading.
class SoundBankCache {
 public:
  // The bank for `folder`, begun on first use (SoundBank::Begin: its clips
  // are read from `diskCache`, when a folder is given and holds the clips
  // of these very recipes, or rendered, in the background); nullptr with
  // the loader's message (file, place, problem) when a recipe is broken.
  static std::shared_ptr<const SoundBank> Get(const std::filesystem::path& folder, std::string* error,
                                              const std::filesystem::path& diskCache = {});
  // "sound" in the per-user cache folder (GameFolder: $XDG_CACHE_HOME/
  // snackshift/sound, else ~/.cache/snackshift/sound); empty when there is
  // no home folder, and the sounds are then rendered at every start.
  static std::filesystem::path DefaultDiskCache();
};

}  // namespace snack
