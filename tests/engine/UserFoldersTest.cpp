/*
 * Checks how the data and cache folders are chosen from a UserEnvironment. An absolute XDG
 * variable wins, anything else falls back to a fixed path under the home folder, and with neither
 * the result is an empty path plus a reason. Most cases fill the environment by hand, so the
 * machine they run on does not matter. The last one sets real variables through ScopedEnv and
 * checks what FromProcess picks up.
 */
#include "engine/UserFolders.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <string>

#include "support/ScopedEnv.h"

namespace snack {
namespace {

struct FolderCase {
  UserFolder kind;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(UserFoldersTest, DataAndCachesFollowTheSameXdgRulesAndFallBacks) {
  const FolderCase cases[] = {
      {UserFolder::Data, "/xdg/data", "/home/p", "/xdg/data/snackshift"},
      {UserFolder::Data, "", "/home/p", "/home/p/.local/share/snackshift"},
      {UserFolder::Data, "relative/xdg", "/home/p", "/home/p/.local/share/snackshift"},
      {UserFolder::Data, "/xdg/data", "", "/xdg/data/snackshift"},
      {UserFolder::Cache, "/xdg/cache", "/home/p", "/xdg/cache/snackshift"},
      {UserFolder::Cache, "", "/home/p", "/home/p/.cache/snackshift"},
      {UserFolder::Cache, "relative/xdg", "/home/p", "/home/p/.cache/snackshift"},
      {UserFolder::Cache, "/xdg/cache", "", "/xdg/cache/snackshift"},
  };
  for (const FolderCase& c : cases) {
    // A new environment for each case, so that the variable set for Data in one round cannot
    // linger into a Cache round.
    UserEnvironment from;
    (c.kind == UserFolder::Data ? from.xdgDataHome : from.xdgCacheHome) = c.xdg;
    from.home = c.home;
    std::string error;
    EXPECT_EQ(GameFolder(c.kind, from, &error), std::filesystem::path(c.expected)) << c.xdg << " " << c.home;
    // Ignoring a relative XDG path is not a failure, so falling back must leave the message empty.
    EXPECT_EQ(error, "");
  }
}

TEST(UserFoldersTest, OneKindsVariableDoesNotMoveTheOther) {
  UserEnvironment from;
  from.xdgDataHome = "/xdg/data";
  from.home = "/home/p";
  EXPECT_EQ(GameFolder(UserFolder::Cache, from), std::filesystem::path("/home/p/.cache/snackshift"));
  // Starts over: a leftover xdgDataHome would decide the Data folder and hide the fallback checked
  // next.
  from = UserEnvironment{};
  from.xdgCacheHome = "/xdg/cache";
  from.home = "/home/p";
  EXPECT_EQ(GameFolder(UserFolder::Data, from), std::filesystem::path("/home/p/.local/share/snackshift"));
}

TEST(UserFoldersTest, NoHomeIsNoFolderWithTheReasonForEitherKind) {
  for (UserFolder kind : {UserFolder::Data, UserFolder::Cache}) {
    UserEnvironment from;
    // A relative path counts as unset, and home is left empty, so there is nothing to build a
    // folder on.
    from.xdgDataHome = from.xdgCacheHome = "relative";
    std::string error;
    EXPECT_TRUE(GameFolder(kind, from, &error).empty());
    EXPECT_NE(error.find(kind == UserFolder::Data ? "XDG_DATA_HOME" : "XDG_CACHE_HOME"), std::string::npos) << error;
    EXPECT_NE(error.find("HOME is set"), std::string::npos) << error;
  }
}

TEST(UserFoldersTest, TheProcessReadsTheVariablesAndTheHomeFromThePasswordDatabase) {
  test::ScopedEnv data("XDG_DATA_HOME", "/var/tmp/d");
  test::ScopedEnv cache("XDG_CACHE_HOME", "/var/tmp/c");
  test::ScopedEnv home("HOME", "/home/cook");
  UserEnvironment e = UserEnvironment::FromProcess();
  EXPECT_EQ(e.xdgDataHome, "/var/tmp/d");
  EXPECT_EQ(e.xdgCacheHome, "/var/tmp/c");
  EXPECT_EQ(e.home, "/home/cook");
  EXPECT_EQ(CacheFolder("art"), std::filesystem::path("/var/tmp/c/snackshift/art"));

  test::ScopedEnv noHome("HOME", nullptr);
  const passwd* pw = getpwuid(getuid());
  // getpwuid returns null for a user id without an entry, which happens in containers, so the test
  // skips there instead of failing.
  if (!pw || !pw->pw_dir || !*pw->pw_dir) GTEST_SKIP() << "this user has no home in the password database";
  EXPECT_EQ(UserEnvironment::FromProcess().home, pw->pw_dir);
}

}  // namespace
}  // namespace snack
