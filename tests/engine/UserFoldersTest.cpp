#include "engine/UserFolders.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

struct FolderCase {
  UserFolder kind;
  const char* xdg;
  const char* home;
  const char* expected;
};

std::string& Variable(UserEnvironment& e, UserFolder kind) {
  return kind == UserFolder::Data ? e.xdgDataHome : kind == UserFolder::Cache ? e.xdgCacheHome : e.xdgStateHome;
}

TEST(UserFoldersTest, DataCachesAndStateFollowTheSameXdgRulesAndFallBacks) {
  const FolderCase cases[] = {
      {UserFolder::Data, "/xdg/data", "/home/p", "/xdg/data/snackshift"},
      {UserFolder::Data, "", "/home/p", "/home/p/.local/share/snackshift"},
      {UserFolder::Data, "relative/xdg", "/home/p", "/home/p/.local/share/snackshift"},
      {UserFolder::Data, "/xdg/data", "", "/xdg/data/snackshift"},
      {UserFolder::Cache, "/xdg/cache", "/home/p", "/xdg/cache/snackshift"},
      {UserFolder::Cache, "", "/home/p", "/home/p/.cache/snackshift"},
      {UserFolder::Cache, "relative/xdg", "/home/p", "/home/p/.cache/snackshift"},
      {UserFolder::Cache, "/xdg/cache", "", "/xdg/cache/snackshift"},
      {UserFolder::State, "/xdg/state", "/home/p", "/xdg/state/snackshift"},
      {UserFolder::State, "", "/home/p", "/home/p/.local/state/snackshift"},
      {UserFolder::State, "relative/xdg", "/home/p", "/home/p/.local/state/snackshift"},
  };
  for (const FolderCase& c : cases) {
    UserEnvironment from;
    Variable(from, c.kind) = c.xdg;
    from.home = c.home;
    std::string error;
    EXPECT_EQ(GameFolder(c.kind, from, &error), std::filesystem::path(c.expected)) << c.xdg << " " << c.home;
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
  for (UserFolder kind : {UserFolder::Data, UserFolder::Cache, UserFolder::State}) {
    UserEnvironment from;
    from.xdgDataHome = from.xdgCacheHome = from.xdgStateHome = "relative";
    std::string error;
    EXPECT_TRUE(GameFolder(kind, from, &error).empty());
    const char* variable = kind == UserFolder::Data    ? "XDG_DATA_HOME"
                           : kind == UserFolder::Cache ? "XDG_CACHE_HOME"
                                                       : "XDG_STATE_HOME";
    EXPECT_NE(error.find(variable), std::string::npos) << error;
    EXPECT_NE(error.find("HOME is set"), std::string::npos) << error;
  }
}

TEST(UserFoldersTest, TheProcessReadsTheVariablesAndTheHomeFromThePasswordDatabase) {
  test::ScopedEnv data("XDG_DATA_HOME", "/var/tmp/d");
  test::ScopedEnv cache("XDG_CACHE_HOME", "/var/tmp/c");
  test::ScopedEnv state("XDG_STATE_HOME", "/var/tmp/s");
  test::ScopedEnv home("HOME", "/home/cook");
  UserEnvironment e = UserEnvironment::FromProcess();
  EXPECT_EQ(e.xdgDataHome, "/var/tmp/d");
  EXPECT_EQ(e.xdgCacheHome, "/var/tmp/c");
  EXPECT_EQ(e.xdgStateHome, "/var/tmp/s");
  EXPECT_EQ(e.home, "/home/cook");
  EXPECT_EQ(CacheFolder("art"), std::filesystem::path("/var/tmp/c/snackshift/art"));

  test::ScopedEnv noHome("HOME", nullptr);
  const passwd* pw = getpwuid(getuid());
  if (!pw || !pw->pw_dir || !*pw->pw_dir) GTEST_SKIP() << "this user has no home in the password database";
  EXPECT_EQ(UserEnvironment::FromProcess().home, pw->pw_dir);
}

TEST(UserFoldersTest, PrivateFoldersAreTheOwnersAloneAndAFileInTheWayIsAnError) {
  using std::filesystem::perms;
  test::TempDir root;
  auto mode = [](const std::filesystem::path& p) { return std::filesystem::status(p).permissions() & perms::all; };
  std::string error;
  ASSERT_TRUE(MakePrivateFolder(root.path() / "a" / "b", false, &error)) << error;
  EXPECT_EQ(mode(root.path() / "a"), perms::owner_all) << "every folder it made";
  EXPECT_EQ(mode(root.path() / "a" / "b"), perms::owner_all);

  // A folder that was there already: a named one is left as it is, the
  // game's own is closed to others.
  std::filesystem::create_directory(root.path() / "open");
  std::filesystem::permissions(root.path() / "open", perms::owner_all | perms::group_read | perms::others_exec);
  ASSERT_TRUE(MakePrivateFolder(root.path() / "open", false, &error)) << error;
  EXPECT_NE(mode(root.path() / "open"), perms::owner_all);
  ASSERT_TRUE(MakePrivateFolder(root.path() / "open", true, &error)) << error;
  EXPECT_EQ(mode(root.path() / "open"), perms::owner_all);

  test::WriteFile(root.path() / "file", "in the way");
  EXPECT_FALSE(MakePrivateFolder(root.path() / "file", true, &error));
  EXPECT_EQ(error, "a file of that name is in the way");
  EXPECT_FALSE(MakePrivateFolder(root.path() / "file" / "below" / "more", true, &error));
  EXPECT_EQ(error, std::string(std::strerror(ENOTDIR)) + " (at " + (root.path() / "file" / "below").string() + ")");
}

}  // namespace
}  // namespace snack
