#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"

namespace snack {
namespace {

using bench::Game;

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
  if (!game.Started() || !game.Run("start donut 10") ||
      !game.Run("press Canvas/Root/DonutShop/Panels/briefing/PlayButton") || !game.Run("advance 9")) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) game.app->StepFrame();
}
// 2,000 frames stay within the 47 s before the first customer gives up.
BENCHMARK(BM_ShiftFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The same frame with the keyboard focus shown: each frame in which the
// game changed something the focus looks again for the places on screen
// (BM_ShiftFrame is its yardstick).
void BM_ShiftFrameWithFocus(benchmark::State& state) {
  Game game;
  if (!game.Started() || !game.Run("start donut 10") ||
      !game.Run("press Canvas/Root/DonutShop/Panels/briefing/PlayButton") || !game.Run("advance 9") ||
      !game.Run("key tab")) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) game.app->StepFrame();
}
BENCHMARK(BM_ShiftFrameWithFocus)->Unit(benchmark::kMicrosecond)->Iterations(2000);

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
