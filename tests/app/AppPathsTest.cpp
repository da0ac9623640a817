/*
 * Checks the order in which the data folder and the assets folder are chosen, and what is reported
 * when no choice works. The candidates go in through a CommandLine and a PathSources filled by
 * hand, so the results do not depend on the environment of the machine. The data folder cases
 * compare paths as text, while the assets cases search real folders under a temporary root,
 * because that search depends on which folders exist.
 */
#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace snack {
namespace {

struct DataCase {
  const char* option;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(AppPathsTest, DataFolderComesFromTheOptionThenXdgThenHome) {
  // The option is used as given, while the other two sources get "snackshift" added below them. A
  // relative XDG path counts as unset: "relative/xdg" with home "/home/p" ends at
  // "/home/p/.local/share/snackshift".
  const DataCase cases[] = {
      {"/opt/d", "/xdg", "/home/p", "/opt/d"},
      {"", "/xdg", "/home/p", "/xdg/snackshift"},
      {"", "", "/home/p", "/home/p/.local/share/snackshift"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/snackshift"},
  };
  for (const DataCase& c : cases) {
    CommandLine cl;
    cl.dataDir = c.option;
    PathSources from;
    from.xdgDataHome = c.xdg;
    from.home = c.home;
    std::filesystem::path out;
    std::string error;
    ASSERT_TRUE(ResolveDataDir(cl, from, &out, &error)) << error;
    EXPECT_EQ(out, c.expected);
  }
}

TEST(AppPathsTest, NoHomeAndNoXdgIsAnError) {
  std::filesystem::path out;
  std::string error;
  EXPECT_FALSE(ResolveDataDir(CommandLine{}, PathSources{}, &out, &error));
  EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

class AssetsSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    from.exeDir = root.path() / "bin";
    from.sourceAssets = root.path() / "src" / "assets";
    // The source assets folder is named but not made, so each test starts where the search finds
    // nothing.
    std::filesystem::create_directories(from.exeDir);
  }
  std::filesystem::path Found(const CommandLine& cl = CommandLine{}) {
    std::filesystem::path out;
    std::string error;
    EXPECT_TRUE(ResolveAssetsDir(cl, from, &out, &error)) << error;
    return out;
  }
  void Make(const std::filesystem::path& p) { std::filesystem::create_directories(p); }

  test::TempDir root;
  PathSources from;
};

TEST_F(AssetsSearch, TakesTheFirstFolderThatExistsInOrder) {
  // Folders are added from the last choice to the first, so each Found() shows the new one winning
  // over those already there.
  Make(from.sourceAssets);
  EXPECT_EQ(Found(), from.sourceAssets);
  std::filesystem::path installed = root.path() / "share" / "snackshift" / "assets";
  Make(installed);
  EXPECT_EQ(Found(), installed);
  Make(from.exeDir / "assets");
  EXPECT_EQ(Found(), from.exeDir / "assets");
  std::filesystem::path env = root.path() / "env";
  Make(env);
  from.assetsEnv = env.string();
  EXPECT_EQ(Found(), env);
  CommandLine cl;
  cl.assetsDir = root.path() / "bin";
  EXPECT_EQ(Found(cl), cl.assetsDir);
}

TEST_F(AssetsSearch, ANamedFolderThatIsMissingIsAnErrorNotAFallBack) {
  Make(from.sourceAssets);
  std::filesystem::path out;
  std::string error;
  // The source folder exists here, so a silent fall back would succeed and fail this test.
  from.assetsEnv = (root.path() / "typo").string();
  EXPECT_FALSE(ResolveAssetsDir(CommandLine{}, from, &out, &error));
  EXPECT_NE(error.find("SNACKSHIFT_ASSETS=" + from.assetsEnv + ": no such folder"), std::string::npos) << error;
  CommandLine cl;
  cl.assetsDir = root.path() / "typo2";
  EXPECT_FALSE(ResolveAssetsDir(cl, from, &out, &error));
  EXPECT_NE(error.find("--assets " + cl.assetsDir.string() + ": no such folder"), std::string::npos) << error;
}

TEST_F(AssetsSearch, NothingFoundListsEveryPlaceTried) {
  std::filesystem::path out;
  std::string error;
  // No candidate has been made, so the message must name all three default places.
  EXPECT_FALSE(ResolveAssetsDir(CommandLine{}, from, &out, &error));
  EXPECT_NE(error.find((from.exeDir / "assets").string()), std::string::npos) << error;
  EXPECT_NE(error.find((root.path() / "share" / "snackshift" / "assets").string()), std::string::npos) << error;
  EXPECT_NE(error.find(from.sourceAssets.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace snack
