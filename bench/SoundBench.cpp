/*
 * Times turning JSON sound recipes into audio, for the whole bank and for single clips. Both
 * benchmarks read from `kAudio` in the source tree. The bank run repeats the full load in each
 * iteration, while the clip run reads and parses its recipe once and times only the rendering.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Json.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(SNACK_SOURCE_ASSETS) / "audio";

// The whole bank as the game builds it at start-up, on 1, 2 and 4 threads;
// the start-up budget assumes two cores.
void BM_LoadSoundBank(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    snack::SoundBank bank;
    std::string error;
    if (!bank.Load(kAudio, &error, threads)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Reset for each load, so `audio_s` reports the length of one bank rather than a sum over the
    // iterations.
    seconds = 0;
    for (const std::string& name : bank.Names()) seconds += bank.Find(name)->Seconds();
    benchmark::DoNotOptimize(bank);
  }
  state.counters["audio_s"] = seconds;
}
// Wall-clock time, because the main thread's CPU time would miss work done on other threads.
BENCHMARK(BM_LoadSoundBank)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// One clip alone, to see which recipes cost the most.
void BM_RenderClip(benchmark::State& state, const char* name) {
  // The file name is the clip name plus ".json", so music_menu reads music_menu.json.
  std::ifstream file(kAudio / (std::string(name) + ".json"));
  std::stringstream text;
  text << file.rdbuf();
  snack::SoundScore score = snack::RecipeReader::Read(snack::ParseJson(text.str()));
  snack::Synth synth;
  for (auto _ : state) benchmark::DoNotOptimize(synth.Render(score, name));
}
BENCHMARK_CAPTURE(BM_RenderClip, music_menu, "music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, music_restaurant, "music_restaurant")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, level_completed, "level_completed")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, fry_loop, "fry_loop")->Unit(benchmark::kMillisecond);

}  // namespace
