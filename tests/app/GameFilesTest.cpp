// Every file the game writes in its data folder, each made a symbolic link
// or a second name of another file before the game starts: the other file is
// never written, the store is never lost, and only a store that is a link
// keeps the game from starting.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/AppFixture.h"
#include "engine/PrefStore.h"
#include "game/analytics/Analytics.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

class GameFilesTest : public ::testing::Test {
 protected:
  fs::path Data(const char* name) const { return data.path() / name; }
  // A store holding the player's coins, and another file of theirs.
  void SetUp() override {
    test::WriteFile(Data("prefs.txt"), kStore);
    test::WriteFile(victim, kVictim);
  }
  static void Link(const fs::path& target, const fs::path& name) { fs::create_symlink(target, name); }
  static void SecondName(const fs::path& target, const fs::path& name) { fs::create_hard_link(target, name); }

  static inline const std::string kStore = PrefStore::Format({{"TotalCoins", 150}});
  // No final line break: an append-only writer that mends a torn last line
  // would cut it.
  static inline const std::string kVictim = "the player's own file\nwithout a final line break";

  test::TempAssets assets;
  test::TempDir data;
  test::TempDir elsewhere;
  const fs::path victim = elsewhere.path() / "victim.txt";
};

TEST_F(GameFilesTest, ALinkOrSecondNameAnywhereInTheDataFolderNeverLetsTheGameWriteAnotherFile) {
  const fs::path prefs = Data("prefs.txt");
  const struct {
    const char* what;
    std::function<void()> make;
    bool starts;
    const char* warning;        // in the log, or "" for none
    const fs::path* untouched;  // another file and what it holds, or none
    const std::string* contents;
  } cases[] = {
      {"log.txt a link to the store", [&] { Link(prefs, Data("log.txt")); }, true, "not writing the log file", nullptr,
       nullptr},
      {"log.txt a link to another file", [&] { Link(victim, Data("log.txt")); }, true, "is a symbolic link", &victim,
       &kVictim},
      {"log.txt a second name of another file", [&] { SecondName(victim, Data("log.txt")); }, true, "has other names",
       &victim, &kVictim},
      {"the lock file a second name of the store", [&] { SecondName(prefs, Data("snackshift.lock")); }, true, "",
       nullptr, nullptr},
      {"the lock file a link to another file", [&] { Link(victim, Data("snackshift.lock")); }, true,
       "cannot note this game's process", &victim, &kVictim},
      {"analytics a link to another file", [&] { Link(victim, Data("analytics.jsonl")); }, true, "analytics: ", &victim,
       &kVictim},
      {"analytics a second name of another file", [&] { SecondName(victim, Data("analytics.jsonl")); }, true,
       "analytics: ", &victim, &kVictim},
      {"the store a link to another file",
       [&] {
         fs::remove(prefs);
         Link(victim, prefs);
       },
       false, "", &victim, &kVictim},
      {"the store a second name of another file",
       [&] {
         fs::remove(prefs);
         test::WriteFile(victim, kStore);
         SecondName(victim, prefs);
       },
       true, "", &victim, &kStore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(data.path())) fs::remove_all(entry.path());
    SetUp();
    c.make();
    App app(test::HeadlessLine(assets.path(), data.path()), test::NoSources());
    std::string error;
    ASSERT_EQ(app.Start(&error), c.starts) << error;
    if (!c.starts) {
      EXPECT_NE(error.find(prefs.string() + " is a symbolic link"), std::string::npos) << error;
      EXPECT_EQ(test::ReadFile(*c.untouched), *c.contents);
      continue;
    }
    EXPECT_EQ(app.engine().prefs.GetInt("TotalCoins"), 150) << "the store was read as it was, not emptied";
    Analytics& analytics = Analytics::Of(app.engine());
    analytics.Start(true);
    analytics.LogEvent("level_end", Json::MakeObject());
    app.engine().prefs.SetInt("TotalCoins", 151);
    ASSERT_TRUE(app.Shutdown()) << "the store is saved";
    if (c.untouched) {
      EXPECT_EQ(test::ReadFile(*c.untouched), *c.contents) << "a file the game does not own was written";
    }
    for (const auto& entry : fs::directory_iterator(data.path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << "nothing was set aside";
    PrefStore reread(prefs, app.engine().log);
    reread.Load();
    EXPECT_EQ(reread.GetInt("TotalCoins"), 151) << "the store is the game's own file, whole";
    bool warned = false;
    for (const auto& [level, line] : app.engine().log.Recent(LogLevel::Warning))
      warned = warned || line.find(c.warning) != std::string::npos;
    if (*c.warning) {
      EXPECT_TRUE(warned) << "a refused file is said in the log";
    }
  }
}

// The analytics file is rewritten at its cap; a stale temporary file of an
// older version's name, a second name of another file, is never written.
TEST_F(GameFilesTest, TheAnalyticsRewriteAtItsCapNeverWritesIntoAFileInTheWay) {
  std::string lines;
  const std::string line = R"({"event":"old","service":"events","params":{}})"
                           "\n";
  while (lines.size() + line.size() < 1024 * 1024) lines += line;
  test::WriteFile(Data("analytics.jsonl"), lines);
  SecondName(victim, Data("analytics.jsonl.tmp"));
  App app(test::HeadlessLine(assets.path(), data.path()), test::NoSources());
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  Analytics& analytics = Analytics::Of(app.engine());
  analytics.Start(true);
  analytics.LogEvent("level_end", Json::MakeObject());
  EXPECT_EQ(test::ReadFile(victim), kVictim);
  EXPECT_LT(fs::file_size(Data("analytics.jsonl")), 1024 * 1024 / 2 + 1024) << "the oldest half went";
  EXPECT_EQ(AnalyticsFile::Read(Data("analytics.jsonl")).events.back().Find("event")->AsString(), "level_end");
}

}  // namespace
}  // namespace snack
