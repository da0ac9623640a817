/*
 * Checks where a logged message ends up: stderr, a file, sinks added by the caller, and the
 * bounded list behind Recent(). The outputs are independent, so stderr is mostly switched off and
 * the others are read back. The text outputs put a level tag before each line, while sinks and
 * Recent() get the message as it was passed.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
 protected:
  test::TempDir folder_;
  // Initialised from folder_, so it has to be declared after it.
  const fs::path dir_ = folder_.path();
};

TEST_F(LogTest, StderrLinesCarryTheirLevel) {
  Log log;
  ::testing::internal::CaptureStderr();
  log.Info("shop opens");
  log.Warning("oven is slow");
  log.Error("no fryer");
  log.Write(LogLevel::Warning, "via write");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[info] shop opens\n[warning] oven is slow\n[error] no fryer\n[warning] via write\n");
}

TEST_F(LogTest, StderrCanBeTurnedOff) {
  Log log;
  log.SetStderr(false);
  ::testing::internal::CaptureStderr();
  log.Error("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Turning stderr off silences only that output; the message is still remembered.
  EXPECT_EQ(log.Recent().size(), 1u);
}

TEST_F(LogTest, FileStartsFreshInNewFoldersAndGetsEveryLine) {
  fs::path file = dir_ / "logs" / "deep" / "game.log";
  // The folders are made here only so that an old file can exist; the second half leaves them to
  // OpenFile.
  fs::create_directories(file.parent_path());
  {
    std::ofstream old(file);
    old << "last session\n";
  }
  Log log;
  log.SetStderr(false);
  log.OpenFile(file);
  log.Info("one");
  log.Warning("two\nthree");
  // An empty message still yields a line holding just its tag, and a message with a line break is
  // tagged on both lines.
  log.Error("");
  // Warnings and errors reach the file at once, without closing the log.
  EXPECT_EQ(test::ReadFile(file), "[info] one\n[warning] two\n[warning] three\n[error] \n");

  fs::path fresh = dir_ / "new" / "folder" / "game.log";
  // Opening a second file moves the output there and leaves the first as it was.
  log.OpenFile(fresh);
  log.Error("moved");
  EXPECT_EQ(test::ReadFile(fresh), "[error] moved\n");
  EXPECT_EQ(test::ReadFile(file), "[info] one\n[warning] two\n[warning] three\n[error] \n");
}

TEST_F(LogTest, UnopenableFileWarnsOnceAndLoggingGoesOn) {
  fs::path blocker = dir_ / "blocker";
  {
    std::ofstream f(blocker);
    f << "a file, not a folder";
  }
  struct Case {
    const char* name;
    fs::path file;
  };
  // The first path has a file where a folder is needed; the second names an existing folder.
  const Case cases[] = {{"folder is a file", blocker / "game.log"}, {"path is a folder", dir_}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    ::testing::internal::CaptureStderr();
    log.OpenFile(c.file);
    log.Info("still here");
    std::string err = ::testing::internal::GetCapturedStderr();
    // Position 0 means the warning is the very first thing printed, ahead of the message that
    // follows.
    ASSERT_EQ(err.find("[warning] "), 0u) << err;
    EXPECT_NE(err.find(c.file.string()), std::string::npos) << err;
    EXPECT_NE(err.find("\n[info] still here\n"), std::string::npos) << err;
    EXPECT_EQ(log.Recent(LogLevel::Warning).size(), 1u);
  }
  EXPECT_EQ(test::ReadFile(blocker), "a file, not a folder");
}

TEST_F(LogTest, SinksSeeEveryMessageUntilRemoved) {
  Log log;
  log.SetStderr(false);
  std::vector<std::pair<LogLevel, std::string>> first;
  std::vector<std::string> second;
  int a = log.AddSink([&](LogLevel level, std::string_view msg) { first.emplace_back(level, msg); });
  int b = log.AddSink([&](LogLevel, std::string_view msg) { second.emplace_back(msg); });
  EXPECT_NE(a, b);
  log.Warning("multi\nline");
  log.RemoveSink(a);
  // An id that was never given out is ignored, and the remaining sink still gets the next message.
  log.RemoveSink(12345);
  log.Info("after");
  // The sink sees the two-line message in one call, not split as in a file.
  EXPECT_EQ(first, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Warning, "multi\nline"}}));
  EXPECT_EQ(second, (std::vector<std::string>{"multi\nline", "after"}));
  log.RemoveSink(b);
  int c = log.AddSink([](LogLevel, std::string_view) {});
  // Ids of removed sinks are not handed out again, so a stale id cannot remove a newer sink.
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
}

TEST_F(LogTest, SinkMayRemoveSinksWhileBeingCalled) {
  Log log;
  log.SetStderr(false);
  int calls = 0;
  int later = 0;
  int self = 0;
  // The ids are captured by reference because self is known only once AddSink returns and later is
  // set further down. Both are in place before the first message.
  self = log.AddSink([&](LogLevel, std::string_view) {
    ++calls;
    log.RemoveSink(self);
    log.RemoveSink(later);
  });
  int laterCalls = 0;
  later = log.AddSink([&](LogLevel, std::string_view) { ++laterCalls; });
  log.Info("one");
  log.Info("two");
  EXPECT_EQ(calls, 1);
  // The first sink removes the second during the same message, so the second must be skipped at
  // once and not just from the next message on.
  EXPECT_EQ(laterCalls, 0);
}

TEST_F(LogTest, RecentKeepsTheLastLinesNewestLastAndFiltersByLevel) {
  Log log;
  log.SetStderr(false);
  log.Error("oldest");
  // With the first error this makes 251 messages. The window keeps 50 to 249, and its multiples of
  // 5 from 50 to 245 are the 40 warnings.
  for (int i = 0; i < 250; ++i) log.Write(i % 5 == 0 ? LogLevel::Warning : LogLevel::Info, std::to_string(i));
  auto all = log.Recent();
  ASSERT_EQ(all.size(), Log::kRecentLimit);
  EXPECT_EQ(all.front().second, "50");
  EXPECT_EQ(all.back().second, "249");

  auto warnings = log.Recent(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 40u);
  for (const auto& [level, msg] : warnings) EXPECT_EQ(level, LogLevel::Warning) << msg;
  EXPECT_EQ(warnings.front().second, "50");
  EXPECT_EQ(warnings.back().second, "245");
  EXPECT_TRUE(log.Recent(LogLevel::Error).empty()) << "the oldest error fell out of the window";
}

}  // namespace
}  // namespace snack
