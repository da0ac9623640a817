#include "engine/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
  e.xdgStateHome = Env("XDG_STATE_HOME");
  e.home = Env("HOME");
  if (e.home.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) e.home = pw->pw_dir;
  }
  return e;
}

std::filesystem::path GameFolder(UserFolder kind, const UserEnvironment& from, std::string* error) {
  struct Rule {
    const std::string& xdg;
    const char* variable;
    std::filesystem::path belowHome;
  };
  const Rule rule = kind == UserFolder::Data    ? Rule{from.xdgDataHome, "XDG_DATA_HOME", ".local/share"}
                    : kind == UserFolder::Cache ? Rule{from.xdgCacheHome, "XDG_CACHE_HOME", ".cache"}
                                                : Rule{from.xdgStateHome, "XDG_STATE_HOME", ".local/state"};
  if (!rule.xdg.empty() && std::filesystem::path(rule.xdg).is_absolute())
    return std::filesystem::path(rule.xdg) / "snackshift";
  if (from.home.empty()) {
    if (error)
      *error =
          std::string("neither ") + rule.variable + " nor HOME is set, and the password database names no home folder";
    return {};
  }
  return std::filesystem::path(from.home) / rule.belowHome / "snackshift";
}

std::filesystem::path CacheFolder(const std::string& cache, std::string* error) {
  std::filesystem::path base = GameFolder(UserFolder::Cache, UserEnvironment::FromProcess(), error);
  // An empty base stays empty; appending to it would give a relative path in the working
  // directory.
  return base.empty() ? base : base / cache;
}

bool MakePrivateFolder(const std::filesystem::path& folder, bool own, std::string* error) {
  auto fail = [&](const std::filesystem::path& at, const std::string& why) {
    if (error) *error = at == folder ? why : why + " (at " + at.string() + ")";
    return false;
  };
  std::filesystem::path built;
  for (const std::filesystem::path& part : folder) {
    built /= part;
    // A folder already there is taken as it is (the root of a browser's
    // file system answers mkdir with EINVAL, not EEXIST).
    struct stat there {};
    if (::stat(built.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) continue;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return fail(built, std::strerror(errno));
  }
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return fail(folder, std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return fail(folder, "a file of that name is in the way");
  if (own && (st.st_mode & 077) != 0 && st.st_uid == ::getuid()) ::chmod(folder.c_str(), st.st_mode & 0700);
  return true;
}

}  // namespace snack
