#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "QuietEngine.h"
#include "engine/Engine.h"
#include "game/ads/AdTypes.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/ads/TimedJobThread.h"

namespace snack {
namespace {

// An engine on the game's assets with the advert wrapper; `start` starts the
// house adverts and waits until they have started and loaded.
struct AdsStage {
  explicit AdsStage(bool start) {
    data = std::filesystem::temp_directory_path() / ("snack-ads-bench-" + std::to_string(::getpid()));
    engine = bench::QuietEngine(SNACK_SOURCE_ASSETS, data);
    RegisterAdTypes(engine->registry);
    ads = engine->CreateObject("AdsManagerWrapper")->AddComponent<AdsManagerWrapper>();
    if (!start) return;
    ads->initialize(false);
    for (int i = 0; i < 60 * 6; ++i) engine->Frame(kTicksPerSecond / 60);
  }
  ~AdsStage() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  std::filesystem::path data;
  std::unique_ptr<Engine> engine;
  AdsManagerWrapper* ads = nullptr;
};

// The yardstick: a frame with the wrapper in the scene and no service.
void BM_AdsFrameWithoutService(benchmark::State& state) {
  AdsStage stage(false);
  for (auto _ : state) stage.engine->Frame(kTicksPerSecond / 60);
}
BENCHMARK(BM_AdsFrameWithoutService);

// A frame with the house adverts started and nothing due on their thread:
// what every frame of the game pays for the service.
void BM_AdsFrameWithIdleService(benchmark::State& state) {
  AdsStage stage(true);
  if (!stage.ads->InitSucceded) return state.SkipWithError("the house adverts did not start");
  for (auto _ : state) stage.engine->Frame(kTicksPerSecond / 60);
}
BENCHMARK(BM_AdsFrameWithIdleService);

// One report handed over to the service's thread and waited for: the cost of
// a frame in which the service reports something.
void BM_AdsServiceHandOver(benchmark::State& state) {
  TimedJobThread jobs;
  int64_t ran = 0;
  Ticks now = 0;
  for (auto _ : state) {
    jobs.Post(++now, [&ran] { ++ran; });
    jobs.AdvanceTo(now);
  }
  if (ran != static_cast<int64_t>(state.iterations())) state.SkipWithError("a job did not run");
}
BENCHMARK(BM_AdsServiceHandOver);

}  // namespace
}  // namespace snack
