#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/Json.h"
#include "engine/SceneLoader.h"

namespace snack {
namespace {

using bench::Game;
namespace fs = std::filesystem;

// A scene read the way the game reads it the first time: a fresh loader has
// no prefab cached, so every file the scene places is read and parsed, and
// the whole tree is built, checked and taken back.
void BM_LoadScene(benchmark::State& state, const char* scene) {
  Game game;
  if (!game.Started()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  for (auto _ : state) {
    SceneLoader loader(game.app->engine());
    try {
      loader.CheckScene(scene);
    } catch (const SceneError& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
}
BENCHMARK_CAPTURE(BM_LoadScene, Game, "Game")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadScene, Showcase, "Showcase")->Unit(benchmark::kMillisecond);

// Every scene and prefab file's text, read once.
std::vector<std::string> SceneTexts() {
  std::vector<std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SNACK_SOURCE_ASSETS) / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
  }
  return texts;
}

void CountBytes(benchmark::State& state, const std::vector<std::string>& texts) {
  size_t bytes = 0;
  for (const std::string& t : texts) bytes += t.size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The JSON part of loading: every scene and prefab file parsed into the
// values the loader walks.
void BM_ParseSceneFiles(benchmark::State& state) {
  std::vector<std::string> texts = SceneTexts();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(ParseJson(t));
  CountBytes(state, texts);
}
BENCHMARK(BM_ParseSceneFiles)->Unit(benchmark::kMillisecond);

// Yardstick: the same files through the JSON library alone, into its own
// ordered values, with comments allowed.
void BM_BareLibraryParseSceneFiles(benchmark::State& state) {
  std::vector<std::string> texts = SceneTexts();
  for (auto _ : state)
    for (const std::string& t : texts) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(t, nullptr, true, true));
  CountBytes(state, texts);
}
BENCHMARK(BM_BareLibraryParseSceneFiles)->Unit(benchmark::kMillisecond);

// 500 objects written with or without a comma after the last entry of each
// list. The JSON library refuses trailing commas, so a text that has them is
// read a second time with them blanked out.
void BM_ParseTrailingCommas(benchmark::State& state, bool trailing) {
  const std::string comma = trailing ? "," : "";
  std::string text = "{\"items\": [\n";
  for (int i = 0; i < 500; ++i) {
    if (i) text += ",\n";
    text += "  {\"name\": \"Item" + std::to_string(i) + "\", \"at\": [" + std::to_string(i) + ", 2" + comma + "]" +
            comma + "}";
  }
  text += comma + "\n]" + comma + "}";
  for (auto _ : state) benchmark::DoNotOptimize(ParseJson(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ParseTrailingCommas, with, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseTrailingCommas, without, false)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snack
