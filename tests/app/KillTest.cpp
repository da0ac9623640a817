// The real game killed with SIGKILL at random moments of play and of saving,
// run after run on one data folder: whatever moment the kill hits, the store
// on disk is the one before the moment or the one after it, and it loads.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/ProgramRunner.h"
#include "engine/Json.h"
#include "engine/PrefStore.h"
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
    auto command = [&](const std::string& line) {
      return game.Send(line + "\n") && !game.Answer().empty();
    };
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
  test::Outcome last = test::RunProgram({"--drive", "--no-ads", "--scene", "Game", "--assets", SNACK_SOURCE_ASSETS,
                                         "--data-dir", data.path().string()},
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

}  // namespace
}  // namespace snack
