#pragma once

#include <filesystem>
#include <string>

namespace snack {

// What decides where the player's files go, read from the process once (or
// filled in by a test, which then touches no real folder).
struct UserEnvironment {
  std::string xdgDataHome;   // $XDG_DATA_HOME
  std::string xdgCacheHome;  // $XDG_CACHE_HOME
  std::string xdgStateHome;  // $XDG_STATE_HOME
  std::string home;          // $HOME, else the password database's entry

  static UserEnvironment FromProcess();
};

enum class UserFolder {
  Data,   // the player's data: preferences, analytics
  Cache,  // what can be made again: rasterised pictures, rendered sounds
  State,  // what is worth keeping but is not the player's data: the log
};

// The game's per-user folder of that kind, the one rule for all of them
// (the XDG base directories): $XDG_DATA_HOME/snackshift,
// $XDG_CACHE_HOME/snackshift or $XDG_STATE_HOME/snackshift when that
// variable holds an absolute path (a relative one is not valid and is
// ignored), else ~/.local/share/snackshift, ~/.cache/snackshift or
// ~/.local/state/snackshift. Empty, with the reason, when there is no home
// folder to fall back on: the data then needs a folder named on the command
// line, and caches are not kept.
std::filesystem::path GameFolder(UserFolder kind, const UserEnvironment& from, std::string* error = nullptr);

// One cache's folder in this process's per-user cache folder ("art":
// ~/.cache/snackshift/art); empty, with the reason, when there is none.
std::filesystem::path CacheFolder(const std::string& cache, std::string* error = nullptr);

// Makes `folder`, and every folder missing above it, readable by its owner
// only (mode 0700), as the per-user folders' rules ask. With `own` (the
// game's own folder, not one the player named) an existing folder that
// others may look into is closed to them too. False with the reason.
bool MakePrivateFolder(const std::filesystem::path& folder, bool own, std::string* error);

}  // namespace snack
