// What a language costs the game: reading its catalogue at start (beside
// reading the same file's bytes, the bare cost of the file), and building a
// frame's draw list with its labels in German (beside the same in English).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "engine/i18n/Translations.h"
#include "engine/scene/PrefabCache.h"

namespace snack::bench {
namespace {

const std::filesystem::path kLocale = SNACK_BUILD_LOCALE;

void BM_LanguageCatalogueLoad(benchmark::State& state) {
  Translations words;
  std::string error;
  for (auto _ : state) {
    if (!words.Load(kLocale, "de", &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(words.catalog().Size());
  }
}
BENCHMARK(BM_LanguageCatalogueLoad)->Unit(benchmark::kMicrosecond);

void BM_LanguageCatalogueFileRead(benchmark::State& state) {
  const std::filesystem::path file = MessageCatalog::FileOf(kLocale, "de");
  std::string bytes;
  for (auto _ : state) {
    if (!scene::ReadTextFile(file, &bytes)) state.SkipWithError("cannot read the catalogue");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_LanguageCatalogueFileRead)->Unit(benchmark::kMicrosecond);

// The donut shop's briefing over a level-6 shift: the labels of the top bar,
// the kitchen and the panel, drawn in `code`. Every frame here writes no
// label, so each shows what it found at the last change of text or language.
void DrawListIn(benchmark::State& state, const char* code) {
  Game game;
  std::string error;
  if (!game.error.empty() || !game.app->engine().translations.Load(kLocale, code, &error) || !game.Run("advance 2.5") ||
      !game.Run("start donut 6") || !game.Run("advance 1")) {
    state.SkipWithError((game.error + error).c_str());
    return;
  }
  Engine& engine = game.app->engine();
  for (auto _ : state) benchmark::DoNotOptimize(engine.BuildDrawList().commands.size());
}
void BM_LanguageDrawListGerman(benchmark::State& state) { DrawListIn(state, "de"); }
void BM_LanguageDrawListEnglish(benchmark::State& state) { DrawListIn(state, "en"); }
BENCHMARK(BM_LanguageDrawListGerman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanguageDrawListEnglish)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snack::bench
