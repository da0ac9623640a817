/*
 * Checks the analytics log, a file with one JSON object per line, by appending numbered events and
 * reading them back. The number in each event shows which ones survived a torn line, damage or
 * trimming. Each test has its own temporary folder, and the file does not exist until a test
 * writes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/analytics/AnalyticsFile.h"
#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

Json Event(int n) {
  Json j = Json::MakeObject();
  j.Set("event", "ad_impression");
  j.Set("n", n);
  return j;
}

class Analytics : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir.path() / "analytics.jsonl"; }
  // Expects every readable event to carry n, as those built by Event do.
  std::vector<int> Numbers() const {
    std::vector<int> out;
    for (const Json& j : AnalyticsFile::Read(file()).events) out.push_back(static_cast<int>(j.Find("n")->AsNumber()));
    return out;
  }
  test::TempDir dir;
};

TEST_F(Analytics, EachEventIsOneLineOfJson) {
  AnalyticsFile f(file());
  std::string error;
  for (int n = 1; n <= 3; ++n) ASSERT_TRUE(f.Append(Event(n), &error)) << error;
  EXPECT_EQ(test::ReadFile(file()), Event(1).Dump() + "\n" + Event(2).Dump() + "\n" + Event(3).Dump() + "\n");
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(AnalyticsFile::Read(dir.path() / "missing.jsonl").events.empty());
}

TEST_F(Analytics, ALineTornByACrashIsSkippedOnReadingAndCutBeforeTheNextEvent) {
  // Nine characters of the second event with no newline stand for a write cut short.
  test::WriteFile(file(), Event(1).Dump() + "\n" + Event(2).Dump().substr(0, 9));
  AnalyticsFile::Contents read = AnalyticsFile::Read(file());
  EXPECT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.damaged, 1);
  AnalyticsFile f(file());
  std::string error;
  // Without cutting the torn tail first, event 3 would join those nine characters on one line and
  // be lost too.
  ASSERT_TRUE(f.Append(Event(3), &error)) << error;
  EXPECT_EQ(Numbers(), (std::vector<int>{1, 3}));
  EXPECT_EQ(AnalyticsFile::Read(file()).damaged, 0);
}

TEST_F(Analytics, DamagedLinesInTheMiddleAreCountedAndTheRestStillReads) {
  test::WriteFile(file(), Event(1).Dump() + "\nnot json\n[1, 2]\n\n" + Event(2).Dump() + "\n");
  AnalyticsFile::Contents read = AnalyticsFile::Read(file());
  EXPECT_EQ(read.events.size(), 2u);
  // The three are the text that does not parse, the array, which is valid JSON but not an object,
  // and the empty line.
  EXPECT_EQ(read.damaged, 3);
}

TEST_F(Analytics, TheFileStaysUnderItsCapByDroppingTheOldestHalf) {
  const uintmax_t cap = 2000;
  AnalyticsFile f(file(), cap);
  std::string error;
  // Each line takes at least 32 bytes, so 200 events come to over 6400 and the 2000-byte cap
  // forces several trims.
  for (int n = 0; n < 200; ++n) {
    ASSERT_TRUE(f.Append(Event(n), &error)) << error;
    ASSERT_LE(std::filesystem::file_size(file()), cap);
  }
  std::vector<int> kept = Numbers();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), 199) << "the newest event is always kept";
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1) << "what is kept is the newest run";
  EXPECT_EQ(AnalyticsFile::Read(file()).damaged, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl.tmp"));
}

TEST_F(Analytics, AFileThatCannotBeWrittenIsReportedAndNothingElseHappens) {
  std::filesystem::create_directories(file());  // a folder where the file should be
  AnalyticsFile f(file());
  std::string error;
  EXPECT_FALSE(f.Append(Event(1), &error));
  EXPECT_NE(error.find(file().string()), std::string::npos) << error;
  // Half of the cap is 20 bytes, and this event takes at least 36.
  AnalyticsFile big(dir.path() / "small.jsonl", 40);
  EXPECT_FALSE(big.Append(Event(123456), &error)) << "an event longer than half the cap is refused";
  EXPECT_NE(error.find("does not fit"), std::string::npos) << error;
}

}  // namespace
}  // namespace snack
