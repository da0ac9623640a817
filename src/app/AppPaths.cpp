#include "app/AppPaths.h"

#include <cstdlib>

#include "engine/i18n/LanguageChoice.h"
#include "engine/i18n/MessageCatalog.h"
#include "game/frame/GameLanguages.h"

namespace snack {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  // The error_code form does not throw, so a path that cannot be looked up counts as no folder.
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

PathSources PathSources::FromProcess() {
  PathSources s;
  static_cast<UserEnvironment&>(s) = UserEnvironment::FromProcess();
  s.assetsEnv = Env("SNACKSHIFT_ASSETS");
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) s.exeDir = exe.parent_path();
#ifdef SNACK_SOURCE_ASSETS_FALLBACK
  s.sourceAssets = SNACK_SOURCE_ASSETS_FALLBACK;
#endif
  s.localeEnv = Env("SNACKSHIFT_LOCALE");
  s.systemLanguages = SystemLanguages([](const char* name) { return std::getenv(name); });
  return s;
}

bool ResolveDataDir(const CommandLine& cl, const PathSources& from, std::filesystem::path* out, std::string* error) {
  if (!cl.dataDir.empty()) {
    *out = cl.dataDir;
    return true;
  }
  std::string why;
  *out = GameFolder(UserFolder::Data, from, &why);
  if (out->empty() && error) *error = "no place for the game's data: " + why + " (use --data-dir DIR)";
  return !out->empty();
}

std::filesystem::path ResolveLogFolder(const CommandLine& cl, const PathSources& from,
                                       const std::filesystem::path& dataDir) {
  if (!cl.dataDir.empty()) return dataDir;
  std::filesystem::path state = GameFolder(UserFolder::State, from);
  return state.empty() ? dataDir : state;
}

bool ResolveAssetsDir(const CommandLine& cl, const PathSources& from, std::filesystem::path* out, std::string* error) {
  if (!cl.assetsDir.empty()) {
    if (IsFolder(cl.assetsDir)) {
      *out = cl.assetsDir;
      return true;
    }
    if (error) *error = "--assets " + cl.assetsDir.string() + ": no such folder";
    return false;
  }
  if (!from.assetsEnv.empty()) {
    if (IsFolder(from.assetsEnv)) {
      *out = from.assetsEnv;
      return true;
    }
    if (error) *error = "SNACKSHIFT_ASSETS=" + from.assetsEnv + ": no such folder";
    return false;
  }
  std::vector<std::filesystem::path> tried;
  if (!from.exeDir.empty()) {
    tried.push_back(from.exeDir / "assets");
    // With exeDir /usr/bin this is /usr/share/snackshift/assets: lexically_normal takes the ".."
    // out of the text without looking at the disk.
    tried.push_back((from.exeDir / ".." / "share" / "snackshift" / "assets").lexically_normal());
  }
  if (!from.sourceAssets.empty()) tried.push_back(from.sourceAssets);
  for (const auto& p : tried) {
    if (IsFolder(p)) {
      *out = p;
      return true;
    }
  }
  if (error) {
    *error = "cannot find the game's assets folder; looked in";
    for (size_t i = 0; i < tried.size(); ++i) *error += (i ? ", " : " ") + tried[i].string();
    *error += " (set SNACKSHIFT_ASSETS or use --assets DIR)";
  }
  return false;
}

std::filesystem::path ResolveLocaleDir(const PathSources& from) {
  if (!from.localeEnv.empty()) return from.localeEnv;
  std::vector<std::filesystem::path> places;
  if (!from.exeDir.empty()) {
    places.push_back(from.exeDir / "locale");
    places.push_back((from.exeDir / ".." / "share" / "locale").lexically_normal());
  }
  for (const auto& place : places) {
    for (const GameLanguage& l : kGameLanguages) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(MessageCatalog::FileOf(place, l.code), ec)) return place;
    }
  }
  return {};
}

}  // namespace snack
