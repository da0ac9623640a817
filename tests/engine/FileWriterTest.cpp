#include "engine/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

class FileWriterTest : public ::testing::Test {
 protected:
  // Another file of the player's, which no link or second name may let the
  // game write into.
  fs::path Victim() {
    const fs::path victim = dir_ / "victim.txt";
    test::WriteFile(victim, "the player's own\n");
    return victim;
  }
  void ExpectVictimUnchanged() const {
    EXPECT_EQ(test::ReadFile(dir_ / "victim.txt"), "the player's own\n") << "a file the game does not own changed";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir folder_;
  const fs::path dir_ = folder_.path();
  FileWriter writer_;
};

TEST_F(FileWriterTest, AReplacementIsWholeAndLeavesNoTemporaryFile) {
  const fs::path file = dir_ / "store.txt";
  std::string error;
  ASSERT_TRUE(writer_.Replace(file, "first\n", &error)) << error;
  ASSERT_TRUE(writer_.Replace(file, "second\n", &error)) << error;
  EXPECT_EQ(test::ReadFile(file), "second\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"store.txt"}));

  FileWriter::Pending pending;
  ASSERT_TRUE(writer_.Begin(file, pending, &error, FileWriter::Durability::Unsynced)) << error;
  pending.Write("third, ");
  pending.Write("in two parts\n");
  EXPECT_EQ(test::ReadFile(file), "second\n") << "nothing shows before the commit";
  ASSERT_TRUE(pending.Commit(&error)) << error;
  EXPECT_EQ(test::ReadFile(file), "third, in two parts\n");
  {
    FileWriter::Pending dropped;
    ASSERT_TRUE(writer_.Begin(file, dropped, &error)) << error;
    dropped.Write("never committed");
  }
  EXPECT_EQ(test::ReadFile(file), "third, in two parts\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"store.txt"})) << "a dropped replacement takes its temporary along";
}

// Every way a path can point the game's writes at a file it does not own,
// for a file that is replaced and for one that only grows.
TEST_F(FileWriterTest, NothingIsWrittenThroughALinkOrIntoAFileWithOtherNames) {
  const fs::path file = dir_ / "game-file";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    bool replaced;  // a replacement goes ahead (and leaves the victim as it was)
    const char* refusal;
  } cases[] = {
      {"a symbolic link to another file", [](const fs::path& v) { fs::create_symlink(v, "game-file"); }, false,
       "is a symbolic link"},
      {"a dangling link", [](const fs::path&) { fs::create_symlink("nowhere", "game-file"); }, false,
       "is a symbolic link"},
      {"a link to a link",
       [](const fs::path& v) {
         fs::create_symlink(v, "hop");
         fs::create_symlink("hop", "game-file");
       },
       false, "is a symbolic link"},
      {"a second name of another file", [](const fs::path& v) { fs::create_hard_link(v, "game-file"); }, true,
       "has other names"},
      {"a folder", [](const fs::path&) { fs::create_directory("game-file"); }, false, "is not a regular file"},
      {"a named pipe", [](const fs::path&) { ::mkfifo("game-file", 0644); }, false, "is not a regular file"},
  };
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    const fs::path victim = Victim();
    c.make(victim);
    std::string error;
    EXPECT_EQ(writer_.Replace(file, "the game's\n", &error), c.replaced) << error;
    if (c.replaced) {
      EXPECT_EQ(test::ReadFile(file), "the game's\n");
    } else {
      EXPECT_NE(error.find(file.string()), std::string::npos) << error;
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
    ExpectVictimUnchanged();
    if (c.replaced) {
      // The replacement put a file of its own there; make the case again
      // for the one that only grows.
      fs::remove(file);
      c.make(victim);
    }
    error.clear();
    bool created = true;
    int fd = writer_.OpenAppend(file, &created, &error);
    EXPECT_LT(fd, 0) << c.what << " is refused for appending";
    if (fd >= 0) ::close(fd);
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    EXPECT_FALSE(created);
    ExpectVictimUnchanged();
  }
  fs::current_path(before);
}

TEST_F(FileWriterTest, AppendingAddsAtTheEndOfTheGamesOwnFile) {
  const fs::path file = dir_ / "events";
  std::string error;
  bool created = false;
  int fd = writer_.OpenAppend(file, &created, &error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_TRUE(created);
  ASSERT_TRUE(writer_.WriteAll(fd, "one\n"));
  ::close(fd);
  fd = writer_.OpenAppend(file, &created, &error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_FALSE(created);
  ASSERT_TRUE(writer_.WriteAll(fd, "two\n"));
  ::close(fd);
  EXPECT_EQ(test::ReadFile(file), "one\ntwo\n");
}

// What a killed writer or a hostile folder leaves where temporary files go:
// a fresh name is always made, so none of it is followed or written into.
TEST_F(FileWriterTest, TemporaryFilesInTheWayAreNeverWrittenIntoAndStaleOnesGo) {
  const fs::path file = dir_ / "store.txt";
  const fs::path victim = Victim();
  const pid_t me = ::getpid();
  // The number this process's next temporary file takes.
  FileWriter::Pending probe;
  std::string error;
  ASSERT_TRUE(writer_.Begin(file, probe, &error)) << error;
  const std::string probeName = probe.Temporary().filename().string();
  const int next = std::stoi(probeName.substr(probeName.rfind('-') + 1)) + 1;
  probe.Abandon();
  for (int n = next; n < next + 50; ++n) {
    // The names it tries next hold links to another file.
    const fs::path name = file.string() + ".tmp-" + std::to_string(me) + "-" + std::to_string(n);
    if (n % 2)
      fs::create_hard_link(victim, name);
    else
      fs::create_symlink(victim, name);
  }
  EXPECT_TRUE(writer_.Replace(file, "saved\n", &error)) << error;
  EXPECT_EQ(test::ReadFile(file), "saved\n");
  ExpectVictimUnchanged();

  // A process that has ended: its files go. A live one (this process): they
  // stay, unless the caller holds the folder.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  test::WriteFile(file.string() + ".tmp-" + std::to_string(gone) + "-3", "half");
  test::WriteFile(file.string() + ".tmp", "an older version's");
  fs::create_directory(file.string() + ".tmp-" + std::to_string(gone) + "-4");
  FileWriter::RemoveTemporaries(file, true);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp-" + std::to_string(gone) + "-3"));
  EXPECT_TRUE(fs::exists(file.string() + ".tmp")) << "no process named: not provably stale";
  EXPECT_TRUE(
      fs::exists(fs::symlink_status(file.string() + ".tmp-" + std::to_string(me) + "-" + std::to_string(next))));
  FileWriter::RemoveTemporaries(file, false);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"store.txt", "store.txt.tmp-" + std::to_string(gone) + "-4", "victim.txt"}))
      << "every temporary goes, links as names only; a folder stays";
  ExpectVictimUnchanged();
}

TEST_F(FileWriterTest, KeepingAsideNeverReplacesAnEarlierCopy) {
  const fs::path file = dir_ / "store.txt";
  std::string error;
  fs::path kept;
  std::vector<std::string> contents;
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(writer_.Replace(file, "round " + std::to_string(round) + "\n", &error)) << error;
    ASSERT_TRUE(writer_.KeepAside(file, dir_ / "store.txt.kept", &kept, &error)) << error;
    contents.push_back(test::ReadFile(kept));
  }
  EXPECT_EQ(kept, dir_ / "store.txt.kept-3");
  EXPECT_EQ(test::ReadFile(dir_ / "store.txt.kept"), "round 1\n");
  EXPECT_EQ(test::ReadFile(dir_ / "store.txt.kept-2"), "round 2\n");
  EXPECT_EQ(contents.back(), "round 3\n");
  ASSERT_TRUE(writer_.Replace(file, "after\n", &error)) << error;
  EXPECT_EQ(test::ReadFile(dir_ / "store.txt.kept-3"), "round 3\n") << "the copy is not the file's future";

  // A file system without hard links: a copy, under the next free name.
  struct NoLinks : FileWriter::Ops {
    int Link(const fs::path&, const fs::path&) override {
      errno = EPERM;
      return -1;
    }
  } noLinks;
  FileWriter copying(&noLinks);
  ASSERT_TRUE(copying.KeepAside(file, dir_ / "store.txt.kept", &kept, &error)) << error;
  EXPECT_EQ(kept, dir_ / "store.txt.kept-4");
  EXPECT_EQ(test::ReadFile(kept), "after\n");
  EXPECT_EQ(test::ReadFile(dir_ / "store.txt.kept"), "round 1\n");
}

}  // namespace
}  // namespace snack
