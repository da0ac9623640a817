// The largest store the game takes (a file of 16 MiB, a million keys): what
// answering the driver's `prefs` and a recording's digest of the game's state
// cost on it, beside reading the store's file, which every start does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchGame.h"
#include "app/StateDigest.h"
#include "engine/PrefStore.h"

namespace snack {
namespace {

// "key.0000000" and up, in the order the store keeps them, to just under the
// file's limit.
PrefStore::Entries LargestStore() {
  PrefStore::Entries entries;
  std::size_t bytes = 64;
  for (int i = 0;; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "key.%07d", i);
    const int32_t value = i % 1000;
    const std::size_t line = std::string(key).size() + 1 + std::to_string(value).size() + 1;
    if (bytes + line > PrefStore::kMaxFileBytes) break;
    bytes += line;
    entries.emplace_back(key, value);
  }
  return entries;
}

// The real game with the largest store, made once for all the benchmarks.
bench::Game& GameWithTheLargestStore() {
  static bench::Game* game = [] {
    auto* g = new bench::Game();
    for (const auto& [key, value] : LargestStore()) g->app->engine().prefs.SetInt(key, value);
    return g;
  }();
  return *game;
}

void Counters(benchmark::State& state) {
  Engine& engine = GameWithTheLargestStore().app->engine();
  state.counters["keys"] = static_cast<double>(engine.prefs.All().size());
  state.counters["file_mb"] = static_cast<double>(PrefStore::Format(engine.prefs.All()).size()) / (1 << 20);
}

// The yardstick: the store's file read and checked, as a start reads it.
void BM_LargestStoreRead(benchmark::State& state) {
  const std::string text = PrefStore::Format(GameWithTheLargestStore().app->engine().prefs.All());
  for (auto _ : state) {
    std::string problem;
    benchmark::DoNotOptimize(PrefStore::Parse(text, problem));
  }
  Counters(state);
}
BENCHMARK(BM_LargestStoreRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// `prefs` as the driver answers it: every key, as one line of JSON.
void BM_LargestStoreDriverPrefs(benchmark::State& state) {
  Driver& driver = GameWithTheLargestStore().app->driver();
  for (auto _ : state) benchmark::DoNotOptimize(driver.Execute("prefs").Dump());
  Counters(state);
}
BENCHMARK(BM_LargestStoreDriverPrefs)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a recording spends every 30 frames: the digest of the game's state,
// the store's contents with it.
void BM_LargestStoreDigest(benchmark::State& state) {
  Engine& engine = GameWithTheLargestStore().app->engine();
  for (auto _ : state) benchmark::DoNotOptimize(StateDigest(engine));
  Counters(state);
}
BENCHMARK(BM_LargestStoreDigest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace snack
