#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "backends/raster/PictureCheck.h"
#include "engine/Assets.h"

namespace snack {
namespace {

const std::filesystem::path kArt = std::filesystem::path(SNACK_SOURCE_ASSETS) / "art";

// What every start already did before pictures were checked whole: find each
// SVG and read its size from the first 4 KB. The yardstick for the check.
void BM_StartScanOfTheGamesArt(benchmark::State& state) {
  for (auto _ : state) {
    AssetCatalog catalog;
    std::string error;
    if (!catalog.ScanArt(kArt, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(catalog);
  }
}
BENCHMARK(BM_StartScanOfTheGamesArt)->Unit(benchmark::kMillisecond);

// The check a start adds: every picture read whole and parsed as XML.
void BM_StartCheckOfTheGamesArt(benchmark::State& state) {
  AssetCatalog catalog;
  std::string error;
  if (!catalog.ScanArt(kArt, &error)) state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (!CheckPictures(catalog, &error)) state.SkipWithError(error.c_str());
  }
  state.counters["pictures"] = static_cast<double>(catalog.Sprites().size());
}
BENCHMARK(BM_StartCheckOfTheGamesArt)->Unit(benchmark::kMillisecond);

// The look at the whole assets folder before anything is read from it: every
// entry's type, every link's end, every file's readability.
void BM_StartFolderCheckOfTheGamesAssets(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    if (!AssetCatalog::CheckFolder(SNACK_SOURCE_ASSETS, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_StartFolderCheckOfTheGamesAssets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snack
