#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"

namespace snack {
namespace {

namespace fs = std::filesystem;

// The real game, headless, with the burger shop open and every level
// unlocked, driven through the driver as a tool would.
struct Game {
  fs::path data;
  std::unique_ptr<App> app;
  std::string error;

  Game() {
    std::string pattern = "/tmp/snack-shift-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      error = "cannot create a folder under /tmp";
      return;
    }
    data = pattern;
    CommandLine cl;
    cl.headless = true;
    cl.drive = true;
    cl.dataDir = data;
    cl.seed = 7;
    app = std::make_unique<App>(cl);
    if (!app->Start(&error)) return;
    for (const char* line : {"prefs set UNLOCKED_LEVELS 10", "prefs set UNLOCKED_LEVELS_BURGER 10",
                             "prefs set IsTutorialDonut 1", "prefs set IsTutorialBurger 1"})
      Run(line);
  }
  ~Game() {
    app.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  bool Run(const std::string& line) {
    Json answer = app->driver().Execute(line);
    const Json* ok = answer.Find("ok");
    if (ok && ok->IsBool() && ok->AsBool()) return true;
    const Json* why = answer.Find("error");
    error = line + ": " + (why && why->IsString() ? why->AsString() : answer.Dump());
    return false;
  }
  bool Started() const { return app && error.empty(); }
};

// From anywhere in the menus to a shift ready to play: the level selection,
// the level button, a fresh restaurant screen and the whole shift set-up.
void BM_StartShift(benchmark::State& state, const char* shop) {
  Game game;
  if (!game.Started()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!game.Run(std::string("start ") + shop + " 10")) {
      state.SkipWithError(game.error.c_str());
      return;
    }
  }
}
BENCHMARK_CAPTURE(BM_StartShift, donut, "donut")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartShift, burger, "burger")->Unit(benchmark::kMillisecond);

// One frame of a level-10 shift with three customers waiting: patience
// countdowns, eye blinks and the kitchen machines all running.
void BM_ShiftFrame(benchmark::State& state) {
  Game game;
  if (!game.Started() || !game.Run("start donut 10") || !game.Run("press Canvas/Root/DonutShop/Panels/briefing/PlayButton") || !game.Run("advance 9")) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) game.app->StepFrame();
}
// 2,000 frames stay within the 47 s before the first customer gives up.
BENCHMARK(BM_ShiftFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A level-10 burger shift as the game runs it headless, ten seconds of game
// (600 frames) an iteration from the first customer on; x_real_time is game
// seconds per second of the clock.
void BM_ShiftMinute(benchmark::State& state) {
  Game game;
  if (!game.Started() || !game.Run("prefs set BurgerSceneOpened 1") || !game.Run("prefs set B_or_HOnTray 4") ||
      !game.Run("prefs set B_or_HOnBurner 4") || !game.Run("start burger 10") ||
      !game.Run("press Canvas/Root/BurgerShop/Panels/briefing/PlayButton") || !game.Run("advance 3")) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!game.Run("advance 10")) {
      state.SkipWithError(game.error.c_str());
      return;
    }
  }
  state.counters["x_real_time"] = benchmark::Counter(10, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ShiftMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

}  // namespace
}  // namespace snack
