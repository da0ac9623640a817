#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "app/App.h"
#include "engine/Engine.h"
#include "game/autoplay/AutoPlayer.h"

namespace snack {
namespace {

// `snackshift --headless --quiet [--autoplay]` on a fresh store of its own.
std::unique_ptr<bench::Game> FreshGame(bool autoplay, const std::string& scene) {
  CommandLine cl;
  cl.headless = true;
  cl.quiet = true;
  cl.autoplay = autoplay;
  cl.seed = 3;
  cl.scene = scene;
  return std::make_unique<bench::Game>(cl);
}

// The whole campaign played by the autoplayer, from the start-up screen's
// terms to the burger shop's tenth level. "played_s" is the game's real time
// (1/60 s a frame) run per wall-clock second.
void BM_AutoplayCampaign(benchmark::State& state) {
  double played = 0;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = FreshGame(true, "");
    if (!game->error.empty()) {
      state.SkipWithError(game->error.c_str());
      return;
    }
    state.ResumeTiming();
    game->app->RunLoop();
    state.PauseTiming();
    if (!game->app->autoplayer()->CampaignDone()) {
      state.SkipWithError("the autoplayer did not finish the campaign");
      return;
    }
    played += game->app->engine().time.RealSeconds();
    frames += static_cast<double>(game->app->engine().time.FrameCount());
    game.reset();
    state.ResumeTiming();
  }
  state.counters["played_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayCampaign)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The yardstick: the same game left on its main menu for as many frames as a
// campaign takes, with nobody playing.
void BM_IdleMenuFrames(benchmark::State& state) {
  constexpr int kFrames = 68000;
  double played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = FreshGame(false, "Game");
    if (!game->error.empty()) {
      state.SkipWithError(game->error.c_str());
      return;
    }
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) game->app->StepFrame();
    state.PauseTiming();
    played += game->app->engine().time.RealSeconds();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["played_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleMenuFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace snack
