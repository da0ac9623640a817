/*
 * Works out where the player's data and caches belong, without creating any folder. FromProcess
 * gathers the environment, GameFolder applies the rule to it, and CacheFolder joins the two for
 * one named cache.
 */
#include "engine/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace snack {

namespace {

// An unset variable becomes an empty string, so callers treat unset and empty alike.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

UserEnvironment UserEnvironment::FromProcess() {
  UserEnvironment e;
  e.xdgDataHome = Env("XDG_DATA_HOME");
  e.xdgCacheHome = Env("XDG_CACHE_HOME");
  e.home = Env("HOME");
  if (e.home.empty()) {
    // Copied at once, because getpwuid's result may be overwritten by a later call.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) e.home = pw->pw_dir;
  }
  return e;
}

std::filesystem::path GameFolder(UserFolder kind, const UserEnvironment& from, std::string* error) {
  bool data = kind == UserFolder::Data;
  const std::string& xdg = data ? from.xdgDataHome : from.xdgCacheHome;
  // With XDG_DATA_HOME=/data this gives /data/snackshift; a relative "data" falls through to the
  // home folder.
  if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "snackshift";
  if (from.home.empty()) {
    if (error)
      *error = std::string("neither ") + (data ? "XDG_DATA_HOME" : "XDG_CACHE_HOME") +
               " nor HOME is set, and the password database names no home folder";
    return {};
  }
  std::filesystem::path home(from.home);
  return (data ? home / ".local" / "share" : home / ".cache") / "snackshift";
}

std::filesystem::path CacheFolder(const std::string& cache, std::string* error) {
  std::filesystem::path base = GameFolder(UserFolder::Cache, UserEnvironment::FromProcess(), error);
  // An empty base stays empty; appending to it would give a relative path in the working
  // directory.
  return base.empty() ? base : base / cache;
}

}  // namespace snack
