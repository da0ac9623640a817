#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/raster/RasterCache.h"
#include "backends/raster/SoftwareRenderer.h"
#include "backends/raster/SvgRasterizer.h"
#include "backends/raster/TextRasterizer.h"

namespace snack {
namespace {

// A picture in the style of the game's art: gradients, a clip path, outlines,
// translucent highlights and a dozen small details. `hue` varies the colours
// so sprites in the frame benchmark are different files.
std::string DonutSvg(int hue) {
  // The literal leaves the clipped group and the svg element open, so the small details appended
  // below are cut to the ring too; the closing tags come last.
  std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs>
  <radialGradient id="dough" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="hsl(HUE,70%,75%)"/><stop offset="1" stop-color="hsl(HUE,60%,45%)"/>
  </radialGradient>
  <linearGradient id="glaze" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffd1e8"/><stop offset="1" stop-color="#e8649c"/>
  </linearGradient>
  <clipPath id="ring"><path d="M32 12a20 20 0 1 1 0 40a20 20 0 1 1 0-40zM32 25a7 7 0 1 0 0 14a7 7 0 1 0 0-14z" fill-rule="evenodd"/></clipPath>
</defs>
<ellipse cx="32" cy="54" rx="24" ry="5" fill="#3a1d10" fill-opacity="0.18"/>
<path d="M32 12a20 20 0 1 1 0 40a20 20 0 1 1 0-40zM32 25a7 7 0 1 0 0 14a7 7 0 1 0 0-14z" fill="url(#dough)" fill-rule="evenodd" stroke="#4a2818" stroke-width="3"/>
<g clip-path="url(#ring)">
  <path d="M10 30 C14 14, 50 10, 54 28 C52 36, 46 32, 40 36 C34 40, 30 33, 24 37 C18 40, 12 38, 10 30z" fill="url(#glaze)"/>
  <ellipse cx="22" cy="20" rx="7" ry="3" fill="#fff" fill-opacity="0.5" transform="rotate(-25 22 20)"/>
)svg";
  // Each pass replaces the first HUE left, and the loop ends because the digits put in never
  // contain it. With hue 30 the first stop becomes hsl(30,70%,75%).
  for (size_t at; (at = svg.find("HUE")) != std::string::npos;) svg.replace(at, 3, std::to_string(hue));
  const char* colours[] = {"#fff4a3", "#8ee3ff", "#b6ff9c", "#ffffff"};
  for (int i = 0; i < 12; ++i) {
    // Keeps x in 16..47 and y in 16..29. For i = 5, x is 16 + 65 % 32 = 17 and y is 16 + 35 % 14 =
    // 23, and the bar is turned 185 degrees about that point.
    int x = 16 + (i * 13) % 32, y = 16 + (i * 7) % 14;
    svg += "  <rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"5\" height=\"1.6\" rx=\"0.8\" fill=\"" + colours[i % 4] + "\" transform=\"rotate(" +
           std::to_string(i * 37) + " " + std::to_string(x) + " " + std::to_string(y) + ")\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

// Owns the folder and everything in it, the cache benchmarks' subfolder included; the destructor
// removes the lot.
class BenchFiles {
 public:
  BenchFiles() {
    // The process id keeps two runs at the same time out of each other's files.
    folder = std::filesystem::temp_directory_path() / ("snack-raster-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 12; ++i) {
      auto file = folder / ("donut" + std::to_string(i) + ".svg");
      // The unnamed stream closes at the end of the statement, so the picture is fully written
      // before a benchmark opens it. Hues run from 0 to 330 in steps of 30.
      std::ofstream(file) << DonutSvg(i * 30);
      sprites.push_back(SpriteAsset{"donut" + std::to_string(i), file, 64, 64});
    }
  }
  ~BenchFiles() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::filesystem::path folder;
  std::vector<SpriteAsset> sprites;
};

// Built on the first call, so a run that filters these benchmarks out writes no pictures. The
// sprite list is not changed after that, which keeps pointers into it valid.
BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

void BM_RasterizePicture256(benchmark::State& state) {
  SvgRasterizer rasterizer;
  const auto& file = Files().sprites[0].file;
  std::string error;
  for (auto _ : state) {
    auto image = rasterizer.Rasterize(file, 256, 256, &error);
    // Skipping does not leave the body at once: the empty result still passes through the next
    // line, and the loop ends at its next check.
    if (!image) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_RasterizePicture256)->Unit(benchmark::kMicrosecond);

void BM_CacheGet256(benchmark::State& state) {
  SvgRasterizer rasterizer;
  RasterCache cache(Files().folder / "cache");
  const auto& file = Files().sprites[0].file;
  std::string error;
  auto image = rasterizer.Rasterize(file, 256, 256, &error);
  // Stored once before timing, at the same 256 by 256 the loop asks for, so each timed Get should
  // be a hit.
  if (!image || !cache.Put(file, *image)) {
    state.SkipWithError("could not fill the cache");
    return;
  }
  for (auto _ : state) {
    auto back = cache.Get(file, 256, 256);
    if (!back) state.SkipWithError("cache miss");
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_CacheGet256)->Unit(benchmark::kMicrosecond);

void BM_CachePut256(benchmark::State& state) {
  SvgRasterizer rasterizer;
  RasterCache cache(Files().folder / "cache");
  const auto& file = Files().sprites[0].file;
  std::string error;
  // Rasterised once outside the loop, so only the storing is timed; each pass puts the same
  // picture again.
  auto image = rasterizer.Rasterize(file, 256, 256, &error);
  if (!image) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(cache.Put(file, *image));
}
BENCHMARK(BM_CachePut256)->Unit(benchmark::kMicrosecond);

DrawList BusyFrame() {
  DrawList list;
  list.clear = Color(0.95f, 0.9f, 0.8f, 1);
  list.commands.push_back(DrawRect{{0, 560, 1280, 160}, Color(0.6f, 0.4f, 0.3f, 1)});
  const auto& sprites = Files().sprites;
  for (int i = 0; i < 300; ++i) {
    DrawSprite s;
    s.sprite = &sprites[i % sprites.size()];
    float size = 48.0f + static_cast<float>((i * 37) % 5) * 24.0f;
    s.dst = {static_cast<float>((i * 97) % 1240) - 20, static_cast<float>((i * 53) % 700) - 20, size, size};
    if (i % 7 == 0) s.tint = Color(1, 0.8f, 0.8f, 0.7f);
    if (i % 11 == 0) s.flipX = true;
    if (i % 13 == 0) {
      s.fill = FillMethod::Radial360;
      s.fillAmount = 0.6f;
    }
    list.commands.push_back(s);
  }
  const char* labels[] = {"Order up!", "2 glazed, 1 sprinkles",          "$ 124",    "Level 7",
                          "Tip +5",    "The shake machine is refilling", "Combo x3", "Closing in 0:42"};
  for (int i = 0; i < 40; ++i) {
    DrawText t;
    t.text = labels[i % 8];
    t.box = {static_cast<float>((i * 131) % 1100), static_cast<float>((i * 71) % 680), 180, 40};
    t.size = 18.0f + static_cast<float>(i % 3) * 6.0f;
    t.bold = i % 2 == 0;
    t.color = Color(0.2f, 0.1f, 0.05f, 1);
    list.commands.push_back(t);
  }
  return list;
}

void RenderFrame(benchmark::State& state, int width, int height) {
  SvgRasterizer svg;
  TextRasterizer text("Comfortaa");
  std::string error;
  if (!text.Ready(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  SoftwareRenderer renderer(svg, text);
  DrawList list = BusyFrame();
  // One untimed render first, so the loop measures a repeated frame and not the costlier first
  // one.
  renderer.Render(list, width, height);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Render(list, width, height));
}

void BM_RenderFrame720p(benchmark::State& state) { RenderFrame(state, 1280, 720); }
BENCHMARK(BM_RenderFrame720p)->Unit(benchmark::kMillisecond);

// The same draw list on four times the pixels of the 720p run.
void BM_RenderFrame1440p(benchmark::State& state) { RenderFrame(state, 2560, 1440); }
BENCHMARK(BM_RenderFrame1440p)->Unit(benchmark::kMillisecond);

// The first frame of a scene: every picture and text rasterised from scratch.
void BM_RenderFirstFrame720p(benchmark::State& state) {
  SvgRasterizer svg;
  TextRasterizer text("Comfortaa");
  DrawList list = BusyFrame();
  for (auto _ : state) {
    // Making and destroying the renderer is timed with the frame; the two rasterizers are built
    // once, outside the loop.
    SoftwareRenderer renderer(svg, text);
    benchmark::DoNotOptimize(renderer.Render(list, 1280, 720));
  }
}
BENCHMARK(BM_RenderFirstFrame720p)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snack
