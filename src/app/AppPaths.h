#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/UserFolders.h"

namespace snack {

// Everything outside the command line that decides where the game's files
// are, gathered once so the choice can be tested without touching the
// environment: the per-user folders' (UserEnvironment) and the assets'.
struct PathSources : UserEnvironment {
  std::string assetsEnv;                     // $SNACKSHIFT_ASSETS
  std::filesystem::path exeDir;              // folder of the running executable
  std::filesystem::path sourceAssets;        // the source tree's assets, fixed at build time; none in Release
  std::string localeEnv;                     // $SNACKSHIFT_LOCALE
  std::vector<std::string> systemLanguages;  // what the desktop asks for, most wanted first (SystemLanguages)

  static PathSources FromProcess();
};

// --data-dir, else the per-user data folder (GameFolder: $XDG_DATA_HOME/
// snackshift, else ~/.local/share/snackshift). False with the reason when
// there is no home folder to fall back on.
bool ResolveDataDir(const CommandLine& cl, const PathSources& from, std::filesystem::path* out, std::string* error);

// The folder of the log (log.txt): with --data-dir DIR, DIR itself, so a
// test or a tool finds everything of its run in one folder; else the
// per-user state folder (GameFolder: $XDG_STATE_HOME/snackshift, else
// ~/.local/state/snackshift), or the data folder when there is none.
std::filesystem::path ResolveLogFolder(const CommandLine& cl, const PathSources& from,
                                       const std::filesystem::path& dataDir);

// The first of --assets, $SNACKSHIFT_ASSETS, <exe>/assets,
// <exe>/../share/snackshift/assets and the source tree's assets that is a
// folder. A folder named by --assets or $SNACKSHIFT_ASSETS must exist: a typo
// there is an error, not a silent fall-back. False with every place tried.
bool ResolveAssetsDir(const CommandLine& cl, const PathSources& from, std::filesystem::path* out, std::string* error);

// The folder of the language catalogues (<folder>/<language>/LC_MESSAGES/
// snackshift.mo): $SNACKSHIFT_LOCALE, else the first of <exe>/locale (a build
// folder) and <exe>/../share/locale (an install) that holds one of the game's.
// Empty when none does: the game then speaks English only.
std::filesystem::path ResolveLocaleDir(const PathSources& from);

}  // namespace snack
