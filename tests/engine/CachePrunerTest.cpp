#include "engine/CachePruner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <set>
#include <string>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

class CachePrunerTest : public ::testing::Test {
 protected:
  // A file of `kilobytes`, last read `readAgo` and written `writtenAgo`
  // seconds ago.
  void Put(const std::string& name, int kilobytes, int readAgo, int writtenAgo) {
    const std::filesystem::path file = dir.path() / name;
    test::WriteFile(file, std::string(static_cast<size_t>(kilobytes) * 1024, 'x'));
    const timespec times[2] = {{std::time(nullptr) - readAgo, 0}, {std::time(nullptr) - writtenAgo, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  }
  std::set<std::string> Left() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
  }
  // Entries of the current assets are named "cur-...".
  static CacheRules Rules(uint64_t capKilobytes) {
    CacheRules rules;
    rules.current = [](const std::string& name) { return name.rfind("cur-", 0) == 0; };
    rules.capBytes = capKilobytes * 1024;
    return rules;
  }

  test::TempDir dir;
  std::atomic<bool> stop{false};
};

TEST_F(CachePrunerTest, OtherAssetsGoAndTheLeastRecentlyUsedGoUntilTheRestFitsUnderTheCap) {
  const int kDay = 86400;
  Put("cur-read-today", 100, 60, 5 * kDay);   // written long ago, read a minute ago
  Put("cur-written-now", 100, 5 * kDay, 10);  // made this run
  Put("cur-yesterday", 100, kDay, 3 * kDay);
  Put("cur-last-week", 100, 7 * kDay, 7 * kDay);
  Put("cur-last-month", 100, 30 * kDay, 30 * kDay);
  Put("old-art", 50, 60, 60);                         // of other assets, however recent
  Put("new-a.px.tmp.123.0", 10, 2 * 3600, 2 * 3600);  // a write abandoned two hours ago
  Put("new-b.px.tmp.456.1", 10, 5, 5);                // another game writing it now
  std::filesystem::create_directory(dir.path() / "folder");

  PruneReport report = PruneCache(dir.path(), Rules(250), stop);
  EXPECT_EQ(Left(), (std::set<std::string>{"cur-read-today", "cur-written-now", "new-b.px.tmp.456.1", "folder"}));
  EXPECT_EQ(report.removedOther, 2);
  EXPECT_EQ(report.removedOldest, 3);
  EXPECT_EQ(report.kept, 3);
  EXPECT_EQ(report.bytesBefore, (500 + 50 + 20) * 1024u);
  EXPECT_EQ(report.bytesAfter, 210 * 1024u);
  EXPECT_FALSE(report.stopped);
  EXPECT_EQ(report.Describe("pictures"),
            "pictures: 0.6 MB -> 0.2 MB, removed 2 files of other assets and 3 least recently used");

  // Under the cap, nothing more goes.
  report = PruneCache(dir.path(), Rules(250), stop);
  EXPECT_EQ(report.removedOther + report.removedOldest, 0);
  EXPECT_EQ(report.Describe("pictures"), "pictures: 0.2 MB, 3 files, nothing to remove");
  // A cap of nothing keeps nothing but the write in progress.
  report = PruneCache(dir.path(), Rules(0), stop);
  EXPECT_EQ(Left(), (std::set<std::string>{"new-b.px.tmp.456.1", "folder"}));
}

TEST_F(CachePrunerTest, AStopRequestLeavesTheRestAndAMissingFolderIsNothingToDo) {
  Put("old-art", 10, 0, 0);
  stop = true;
  PruneReport report = PruneCache(dir.path(), Rules(0), stop);
  EXPECT_TRUE(report.stopped);
  EXPECT_EQ(Left(), std::set<std::string>{"old-art"});

  stop = false;
  report = PruneCache(dir.path() / "never-made", Rules(0), stop);
  EXPECT_EQ(report.problem, "");
  EXPECT_EQ(report.bytesBefore, 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "never-made"));
}

}  // namespace
}  // namespace snack
