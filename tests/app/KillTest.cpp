// The real game killed with SIGKILL at random moments of play and of saving,
// run after run on one data folder: whatever moment the kill hits, the store
// on disk is the one before the moment or the one after it, and it loads, in
// either version of its file.
// The same for replays that save (--replay-save) and for the analytics file
// rewritten at its cap.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/ProgramRunner.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
#include "game/analytics/AnalyticsFile.h"
#include "support/DriverAnswers.h"

namespace snack {
namespace {

constexpr const char* kKey = "KillRound";
constexpr uint32_t kSeed = 20240613;

// Runs per test; SNACK_KILL_RUNS asks for more (scripts/soak does).
int Runs() {
  const char* runs = std::getenv("SNACK_KILL_RUNS");
  return runs && std::atoi(runs) > 0 ? std::atoi(runs) : 40;
}

std::optional<int32_t> StoredValue(const std::filesystem::path& file, std::string* problem) {
  std::string text = test::ReadFile(file);
  std::optional<PrefStore::Entries> entries = PrefStore::Parse(text, *problem);
  if (!entries) return std::nullopt;
  for (const auto& [key, value] : *entries)
    if (key == kKey) return value;
  return 0;
}

TEST(KillTest, AKilledGameLeavesTheOldOrTheNewStoreAndItAlwaysLoads) {
  signal(SIGPIPE, SIG_IGN);
  test::TempDir data;
  const std::filesystem::path prefs = data.path() / "prefs.txt";
  std::mt19937 random(kSeed);
  const int runs = Runs();
  int32_t onDisk = 0;  // the value known to be on disk
  int midSave = 0;
  for (int run = 0; run < runs; ++run) {
    if (run == runs / 2) {
      // From here on the store is large, and saved as version 2: each save
      // makes again and sums again only the block of lines it changed.
      PrefStore::Entries large = {{kKey, onDisk}};
      for (int i = 0; i < 5000; ++i) large.emplace_back("KillTestFiller." + std::to_string(10000 + i), i);
      std::sort(large.begin(), large.end());
      const std::string text = PrefStore::Format(large);
      ASSERT_TRUE(text.starts_with("snackshift-prefs 2\n"));
      test::WriteFile(prefs, text);
    }
    const bool saving = random() % 3 != 0;  // two runs in three kill inside the saving loop
    const int killAfterMs = static_cast<int>(random() % 700);
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", run " + std::to_string(run) +
                 (saving ? ", saving" : ", playing") + ", killed after " + std::to_string(killAfterMs) + " ms");
    test::DrivenProgram game({"--drive", "--quiet", "--no-ads", "--scene", "Game", "--seed", std::to_string(run),
                              "--assets", SNACK_SOURCE_ASSETS, "--data-dir", data.path().string()});
    ASSERT_TRUE(game.Running());
    const pid_t pid = game.Pid();
    std::thread killer([pid, killAfterMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
      kill(pid, SIGKILL);
    });

    // The values this run may have put on disk, beside the one known there.
    std::set<int32_t> possible = {onDisk};
    auto command = [&](const std::string& line) { return game.Send(line + "\n") && !game.Answer().empty(); };
    bool alive = command("advance 2") && command(saving ? "press Canvas/Root/MainMenu/Play" : "start donut 1");
    for (int step = 1; alive && step < 100000; ++step) {
      const int32_t value = (run + 1) * 100000 + step;
      possible.insert(value);
      if (!command("prefs set " + std::string(kKey) + " " + std::to_string(value))) break;
      if (saving) {
        // The level selection asks for a flush every frame: once the frame
        // is answered, the value is on disk.
        alive = command("frames 1");
        if (alive) {
          onDisk = value;
          possible = {value};
        }
      } else {
        alive = command("click " + std::to_string(random() % 1280) + " " + std::to_string(random() % 720)) &&
                command("advance 0.2");
      }
    }
    killer.join();
    // Random taps can also quit the game through its own controls first.
    const int status = game.Wait();
    EXPECT_TRUE(status == 128 + SIGKILL || status == 0) << "exit status " << status;

    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
      if (entry.path().filename().string().starts_with("prefs.txt.tmp-")) ++midSave;
    if (!std::filesystem::exists(prefs)) {
      EXPECT_EQ(onDisk, 0) << "a store that was written disappeared";
      continue;
    }
    std::string problem;
    std::optional<int32_t> stored = StoredValue(prefs, &problem);
    ASSERT_TRUE(stored) << "the store does not load: " << problem;
    EXPECT_TRUE(possible.count(*stored)) << "found " << *stored << ", which is neither the old store nor a new one";
    onDisk = *stored;
  }

  // The next start reads it as it is, with no word of damage.
  test::Outcome last = test::RunProgram(
      {"--drive", "--no-ads", "--scene", "Game", "--assets", SNACK_SOURCE_ASSETS, "--data-dir", data.path().string()},
      "prefs\nquit\n");
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.err.find("damaged"), std::string::npos) << last.err;
  Json answer = ParseJson(last.out.substr(0, last.out.find('\n')));
  ASSERT_TRUE(test::IsOk(answer)) << last.out;
  if (onDisk != 0) {
    EXPECT_EQ(answer.Find("prefs")->Find(kKey)->AsNumber(), onDisk);
  }
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.txt.tmp")) << "left behind: " << entry.path();
  std::printf("[ kill test ] %d kills (seed %u), %d of them inside a save\n", runs, kSeed, midSave);
}

// A replay that saves writes the recording's store over the player's, and
// then saves as a run does; killed at any moment, the store always loads,
// and every store a replay kept aside is whole and never written again.
TEST(KillTest, AKilledReplayThatSavesLeavesAStoreThatLoadsAndKeepsEveryEarlierStore) {
  signal(SIGPIPE, SIG_IGN);
  test::TempDir folder;
  const std::filesystem::path data = folder.path() / "data";
  const std::filesystem::path recording = folder.path() / "run.rec";
  test::Outcome recorded = test::RunProgram(
      {"--headless", "--quiet", "--autoplay", "--seed", "5", "--frames", "12000", "--assets", SNACK_SOURCE_ASSETS,
       "--data-dir", (folder.path() / "recorded").string(), "--record", recording.string()},
      "");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  std::filesystem::create_directories(data);
  const std::string original = PrefStore::Format({{kKey, 7}});
  test::WriteFile(data / "prefs.txt", original);
  std::map<std::string, std::string> kept;  // every store kept aside, as it was first seen
  std::mt19937 random(kSeed);
  const int runs = std::max(10, Runs() / 4);
  int killed = 0;
  for (int run = 0; run < runs; ++run) {
    const int killAfterMs = 20 + static_cast<int>(random() % 200);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(killAfterMs) + " ms");
    test::DrivenProgram replay({"--headless", "--quiet", "--replay", recording.string(), "--replay-save", "--assets",
                                SNACK_SOURCE_ASSETS, "--data-dir", data.string()});
    ASSERT_TRUE(replay.Running());
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
    replay.Signal(SIGKILL);
    const int status = replay.Wait();
    EXPECT_TRUE(status == 128 + SIGKILL || status == 0) << "exit status " << status;
    if (status != 0) ++killed;

    std::string problem;
    ASSERT_TRUE(PrefStore::Parse(test::ReadFile(data / "prefs.txt"), problem))
        << "the store does not load: " << problem;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("prefs.txt.before-replay")) continue;
      const std::string text = test::ReadFile(entry.path());
      ASSERT_TRUE(PrefStore::Parse(text, problem)) << name << " does not load: " << problem;
      auto [it, first] = kept.emplace(name, text);
      EXPECT_EQ(it->second, text) << name << " was written again";
    }
  }
  ASSERT_TRUE(kept.count("prefs.txt.before-replay"));
  EXPECT_EQ(kept["prefs.txt.before-replay"], original) << "the player's own store is kept as it was";
  std::printf("[ kill test ] %d replays that save, %d of them killed, %zu stores kept aside\n", runs, killed,
              kept.size());
}

// The analytics file is rewritten through a new file when it reaches its cap
// and when its last line is torn: a writer killed at any moment leaves every
// line but perhaps a torn last one whole, within the cap, never empty once
// it held events, and the next writer goes on from there.
TEST(KillTest, AKilledAnalyticsWriterLeavesWholeLinesWithinItsCap) {
  test::TempDir folder;
  const std::filesystem::path file = folder.path() / "analytics.jsonl";
  constexpr uintmax_t kCap = 4096;
  std::mt19937 random(kSeed);
  const int runs = std::max(10, Runs() / 2);
  int next = 0;  // the number of the next event any writer adds
  for (int run = 0; run < runs; ++run) {
    const int killAfterUs = static_cast<int>(random() % 60000);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(killAfterUs) + " us");
    const int first = next;
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      AnalyticsFile analytics(file, kCap);
      for (int n = first;; ++n) {
        Json event = Json::MakeObject();
        event.Set("n", n);
        event.Set("padding", std::string(static_cast<size_t>(n % 97), 'x'));
        if (!analytics.Append(event, nullptr)) ::_exit(1);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
    ::kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: status " << status;

    if (!std::filesystem::exists(file)) continue;
    EXPECT_LE(std::filesystem::file_size(file), kCap);
    AnalyticsFile::Contents contents = AnalyticsFile::Read(file);
    const std::string text = test::ReadFile(file);
    EXPECT_LE(contents.damaged, text.empty() || text.back() == '\n' ? 0 : 1) << "only a torn last line";
    if (first > 0) {
      EXPECT_FALSE(contents.events.empty()) << "the events written before are gone";
    }
    for (size_t i = 1; i < contents.events.size(); ++i)
      EXPECT_EQ(contents.events[i].Find("n")->AsNumber(), contents.events[i - 1].Find("n")->AsNumber() + 1)
          << "the events kept are one unbroken run";
    if (!contents.events.empty()) next = static_cast<int>(contents.events.back().Find("n")->AsNumber()) + 1;
  }
  AnalyticsFile last(file, kCap);
  Json event = Json::MakeObject();
  event.Set("n", next);
  std::string error;
  ASSERT_TRUE(last.Append(event, &error)) << error;
  EXPECT_EQ(AnalyticsFile::Read(file).damaged, 0) << "a torn line is mended before the next event";
}

}  // namespace
}  // namespace snack
