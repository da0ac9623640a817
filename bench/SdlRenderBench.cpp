// The desktop renderer against bare SDL, on each render driver.
//
// Run under a display (Xvfb :99 & DISPLAY=:99) to measure real windows; with
// no display the dummy video driver is used and only "software" runs.
// Pin to two cores to match the smallest machine we ship for:
//   taskset -c 0,1 build/bench/snack_bench --benchmark_filter=Sdl
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "BenchGame.h"
#include "QuietEngine.h"
#include "app/App.h"
#include "backends/raster/SvgRasterizer.h"
#include "backends/sdl/RendererChoice.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/TextureUpload.h"
#include "engine/Engine.h"

namespace snack {
namespace {

// "$5", "+12": appended rather than "$" + std::to_string(n), which GCC 12
// wrongly warns about (-Wrestrict) at -O3.
std::string Numbered(char sign, int n) {
  std::string text(1, sign);
  text += std::to_string(n);
  return text;
}

const char* const kDrivers[] = {"software", "opengl", "opengles2"};

// A frame laid out like a busy restaurant: the background, three customers
// with faces and recipe bubbles, the counter, a kitchen of machines, pots,
// boxes, burners and trays full of food with toppings, bars and ticks, the
// top bar: about 300 pictures and 40 labels, a few of them tinted.
DrawList BusyRestaurant(const Engine& e) {
  DrawList list;
  list.clear = Color(0.95f, 0.9f, 0.8f, 1);
  auto add = [&](const char* name, float x, float y, float scale = 1, Color tint = Color::White()) {
    const SpriteAsset* s = e.assets.FindSprite(name);
    if (!s) return;
    DrawSprite d;
    d.sprite = s;
    d.dst = {x, y, s->width * scale, s->height * scale};
    d.tint = tint;
    list.commands.push_back(d);
  };
  auto label = [&](const std::string& text, float x, float y, float w, float size) {
    DrawText t;
    t.text = text;
    t.box = {x, y, w, size * 1.6f};
    t.size = size;
    t.color = Color(0.35f, 0.2f, 0.1f, 1);
    list.commands.push_back(t);
  };
  add("bg/burger_shop", 0, 0);
  for (int w = 0; w < 3; ++w) {
    float x = 170 + w * 330.0f;
    add("shop/window_burger", x - 40, 20);
    add(("characters/c" + std::to_string(w + 2) + "_body").c_str(), x, 60);
    add(("characters/c" + std::to_string(w + 2) + "_face_open").c_str(), x, 60);
    add("shop/bubble", x + 150, 40);
    add("icons/burger_cheese", x + 165, 60, 0.8f);
    add("icons/fries", x + 215, 60, 0.8f);
    add("icons/drink", x + 265, 60, 0.8f);
    for (int t = 0; t < 3; ++t) add("ui/matched_tick", x + 170 + t * 50.0f, 100, 0.6f);
    add("ui/patience_bg", x + 10, 270);
    add("ui/patience_fill", x + 10, 270);
    label(std::to_string(12 + w), x + 150, 130, 120, 18);
  }
  add("shop/counter_burger", 0, 300);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 4; ++i) {
      float x = 40 + i * 140.0f, y = 420 + row * 120.0f;
      add("kitchen/grill", x, y);
      add("kitchen/burner_flames_small", x, y);
      add(row ? "burger/sausage_cooked" : "burger/patty_cooked", x + 10, y + 10);
      add("ui/bar_bg", x + 10, y + 90);
      add("ui/bar_cooking", x + 10, y + 90);
      add("ui/tick_small", x + 100, y);
      add("kitchen/plate_tray", x + 620, y);
      add(row ? "burger/hotdog_bun_bottom" : "burger/bun_bottom", x + 630, y + 10);
      add(row ? "burger/sausage_cooked" : "burger/patty_cooked", x + 630, y + 5);
      add(row ? "burger/ketchup" : "burger/cheese", x + 630, y + 5);
      add(row ? "burger/hotdog_bun_top" : "burger/bun_top", x + 630, y);
      label(Numbered('$', 5 + i), x + 630, y + 95, 80, 14);
    }
  }
  const char* kitchen[] = {"kitchen/patty_box",      "kitchen/sausage_box",        "kitchen/bun_box",
                           "kitchen/hotdog_bun_box", "kitchen/cheese_pot",         "kitchen/ketchup_bottle",
                           "kitchen/soda_machine",   "kitchen/fries_machine_open", "kitchen/dustbin",
                           "kitchen/dustbin_lid"};
  for (int i = 0; i < 10; ++i) add(kitchen[i], 20 + i * 125.0f, 340, 0.8f);
  // Drinks, fries and coins waiting to be served; sparkles over a fresh serve.
  for (int i = 0; i < 60; ++i) {
    float x = 30 + (i % 20) * 62.0f, y = 380 + (i / 20) * 12.0f;
    add(i % 3 == 0 ? "burger/drink" : i % 3 == 1 ? "burger/fries" : "ui/coin", x, y, 0.5f);
  }
  for (int i = 0; i < 60; ++i)
    add("fx/sparkle", 100 + (i % 15) * 70.0f, 200 + (i / 15) * 40.0f, 0.4f,
        i % 10 == 0 ? Color(1, 1, 1, 0.6f) : Color::White());
  add("ui/progress_bg", 440, 680);
  add("ui/progress_fill", 440, 680);
  for (int s = 0; s < 3; ++s) add(s < 2 ? "ui/star_full" : "ui/star_empty", 800 + s * 40.0f, 675, 0.5f);
  add("ui/coin_stack", 20, 670, 0.6f);
  add("icons/pause", 1220, 670, 0.6f);
  label("Level 10", 20, 630, 160, 22);
  label("1250", 70, 675, 120, 20);
  label("Target 900", 1000, 675, 200, 18);
  for (int i = 0; list.commands.size() < 340 && i < 200; ++i) {
    if (i % 8 == 0) {
      label(Numbered('+', i), 300 + (i % 16) * 50.0f, 250 + (i / 16) * 20.0f, 60, 14);
    } else {
      add("icons/coin_small", 300 + (i % 16) * 50.0f, 250 + (i / 16) * 20.0f, 0.5f);
    }
  }
  return list;
}

// One window, one engine, the busy frame painted once so every picture and
// label is rasterised before timing starts.
class Stage {
 public:
  explicit Stage(const std::string& driver) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    folder_ = std::filesystem::temp_directory_path() / ("snack-sdlbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    engine = bench::QuietEngine(SNACK_SOURCE_ASSETS, folder_);
    SdlOptions options;
    options.renderer = driver;
    options.preloadArt = false;
    options.rasterCache = folder_ / "cache";
    backend = std::make_unique<SdlBackend>(options);
    ready = backend->Open(*engine, &error);
    if (!ready) return;
    list = BusyRestaurant(*engine);
    backend->painter().SetRecording(true);
    for (int i = 0; i < 3; ++i) backend->PaintNow(list);
    copies = backend->painter().Recorded();
    backend->painter().SetRecording(false);
  }
  ~Stage() {
    engine.reset();
    backend.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path folder_;
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Engine> engine;
  DrawList list;
  std::vector<SdlPainter::Copy> copies;
  bool ready = false;
  std::string error;
};

// SDL's own calls for the same copies, fills and triangles, with the same
// modulations, and nothing else: what a hand-written SDL program drawing
// this frame would cost.
void Replay(SDL_Renderer* r, const std::vector<SdlPainter::Copy>& copies, bool modulateAll) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  std::map<SDL_Texture*, uint32_t> mods;
  std::map<SDL_Texture*, bool> blends;
  // From plain textures, whatever the painter left them at.
  for (const auto& c : copies) {
    if (!c.texture || !blends.try_emplace(c.texture, true).second) continue;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
  }
  for (const auto& c : copies) {
    if (!c.texture) {
      SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRect(r, &c.dst);
      continue;
    }
    bool& blending = blends.try_emplace(c.texture, true).first->second;
    if (blending != c.blend) {
      SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      blending = c.blend;
    }
    uint32_t want = modulateAll ? 0xfefefefeu : c.modulation;
    uint32_t& have = mods.try_emplace(c.texture, 0xffffffffu).first->second;
    if (want != have) {
      SDL_SetTextureColorMod(c.texture, want >> 24, (want >> 16) & 0xff, (want >> 8) & 0xff);
      SDL_SetTextureAlphaMod(c.texture, want & 0xff);
      have = want;
    }
    if (!c.vertices.empty())
      SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                         static_cast<int>(c.indices.size()));
    else if (c.flip == SDL_FLIP_NONE)
      SDL_RenderCopy(r, c.texture, &c.src, &c.dst);
    else
      SDL_RenderCopyEx(r, c.texture, &c.src, &c.dst, 0, nullptr, c.flip);
  }
  // Leave the textures plain again.
  for (const auto& [texture, mod] : mods)
    if (mod != 0xffffffffu) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
  for (const auto& [texture, blending] : blends)
    if (!blending) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderPresent(r);
}

void BM_SdlBusyFrame(benchmark::State& state) {
  Stage stage(kDrivers[state.range(0)]);
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  for (auto _ : state) stage.backend->PaintNow(stage.list);
  state.SetLabel(std::string(kDrivers[state.range(0)]) + ", " + std::to_string(stage.copies.size()) + " copies");
}
BENCHMARK(BM_SdlBusyFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SdlBareSdlSameCopies(benchmark::State& state) {
  Stage stage(kDrivers[state.range(0)]);
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  for (auto _ : state) Replay(stage.backend->renderer(), stage.copies, false);
  state.SetLabel(kDrivers[state.range(0)]);
}
BENCHMARK(BM_SdlBareSdlSameCopies)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with a modulation on every copy.
void BM_SdlBareSdlAllModulated(benchmark::State& state) {
  Stage stage(kDrivers[state.range(0)]);
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  for (auto _ : state) Replay(stage.backend->renderer(), stage.copies, true);
  state.SetLabel(kDrivers[state.range(0)]);
}
BENCHMARK(BM_SdlBareSdlAllModulated)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with every picture in a texture of its own instead of the
// atlas pages.
void BM_SdlBareSdlOwnTextures(benchmark::State& state) {
  Stage stage(kDrivers[state.range(0)]);
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  SDL_Renderer* r = stage.backend->renderer();
  uint32_t format = TextureUpload::PreferredFormat(r);
  std::vector<SdlPainter::Copy> own = stage.copies;
  std::vector<SDL_Texture*> made;
  SvgRasterizer svg;
  size_t i = 0;
  for (const DrawCommand& c : stage.list.commands) {
    const auto* s = std::get_if<DrawSprite>(&c);
    if (!s || i >= own.size()) {
      if (std::holds_alternative<DrawText>(c)) ++i;
      continue;
    }
    auto image = svg.Rasterize(s->sprite->file, own[i].src.w, own[i].src.h, nullptr);
    if (image) {
      SDL_Texture* t = TextureUpload::Create(r, format, *image, nullptr);
      made.push_back(t);
      own[i].texture = t;
      own[i].src = {0, 0, image->width, image->height};
    }
    ++i;
  }
  for (auto _ : state) Replay(r, own, false);
  for (SDL_Texture* t : made) SDL_DestroyTexture(t);
  state.SetLabel(kDrivers[state.range(0)]);
}
BENCHMARK(BM_SdlBareSdlOwnTextures)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real game at the burger shop's level 10 with every place upgraded,
// a shift under way, played through the driver by a fixed round of taps
// (buns, patties, sausages, toppings, the burners and trays in turn), so
// customers come and go, food cooks and moves and the counters change.
class ShiftGame : public bench::Game {
 public:
  // `backend`: the window to play in; none plays headless.
  explicit ShiftGame(std::unique_ptr<Backend> backend = nullptr) : Game(Line(), std::move(backend)) {
    if (!Started()) return;
    for (const char* line : {"prefs set IsTutorialBurger 1", "prefs set UNLOCKED_LEVELS 10",
                             "prefs set UNLOCKED_LEVELS_BURGER 10", "prefs set BurgerSceneOpened 1",
                             "prefs set B_or_HOnTray 4", "prefs set B_or_HOnBurner 4", "start burger 10", "frames 2"})
      if (!Run(line)) return;
    Json found = app->driver().Execute("find PlayButton");
    if (const Json* objects = found.Find("objects"); objects && objects->IsArray())
      for (const Json& o : objects->AsArray()) {
        const Json* path = o.Find("path");
        const Json* active = o.Find("active");
        if (path && path->IsString() && active && active->IsBool() && active->AsBool())
          Run("press " + path->AsString());
      }
    ready = error.empty();
  }
  // Plays `frames` frames, a tap every half second, calling `each` after
  // every frame.
  template <class Fn>
  void Play(int frames, Fn&& each) {
    static const char* const kTaps[] = {"Burger", "Donut", "HotDog", "HotDogMeat", "Cheese", "Ketchup"};
    for (int f = 0; f < frames; ++f) {
      if (f % 30 == 0) {
        int turn = taps_++;
        // Slots of the kitchen (burners, trays) between the boxes.
        std::string target = kTaps[turn % 6];
        if (turn % 3 == 2) {
          Json state = app->driver().Execute("state");
          const char* kind = turn % 2 ? "burners" : "trays";
          if (const Json* list = state.Find(kind); list && list->IsArray() && !list->AsArray().empty()) {
            const Json& slot = list->AsArray()[static_cast<size_t>(turn / 3) % list->AsArray().size()];
            if (const Json* name = slot.Find("slot"); name && name->IsString()) target = name->AsString();
          }
        }
        app->driver().Execute("tap " + target);
        f += 2;  // a tap runs two frames
      } else {
        Heap before = HeapSoFar();
        app->StepFrame();
        Heap after = HeapSoFar();
        ++stepped;
        stepCalls += after.calls - before.calls;
        stepBytes += after.bytes - before.bytes;
      }
      each();
    }
  }

  // With bench/alloc-count preloaded: the heap allocations the game's own
  // frames (not the benchmark's taps through the driver) made, and their
  // bytes, over `stepped` frames; zero without it.
  static bool CountingHeap() { return Counter() != nullptr; }
  int stepped = 0;
  unsigned long stepCalls = 0;
  unsigned long stepBytes = 0;
  bool ready = false;

 private:
  static CommandLine Line() {
    CommandLine cl;
    cl.headless = true;
    cl.drive = true;
    cl.quiet = true;
    cl.assetsDir = SNACK_SOURCE_ASSETS;
    cl.seed = 5;
    cl.scene = "Game";
    return cl;
  }
  struct Heap {
    unsigned long calls = 0;
    unsigned long bytes = 0;
  };
  using CountFn = void (*)(unsigned long*, unsigned long*);
  static CountFn Counter() {
    static const CountFn fn = reinterpret_cast<CountFn>(dlsym(RTLD_DEFAULT, "snack_alloc_count"));
    return fn;
  }
  static Heap HeapSoFar() {
    Heap h;
    if (CountFn fn = Counter()) fn(&h.calls, &h.bytes);
    return h;
  }
  int taps_ = 0;
};

// Ten seconds of the played shift, one draw list per frame, from six seconds
// in (customers at every window). Made once: the lists point at the game's
// pictures, so the game is kept for the process.
const std::vector<DrawList>* PlayedShift(std::string* error) {
  static std::unique_ptr<ShiftGame> game;
  static std::vector<DrawList> frames;
  if (!frames.empty()) return &frames;
  game = std::make_unique<ShiftGame>();
  if (!game->ready) {
    *error = game->error;
    return nullptr;
  }
  game->Play(360, [] {});
  game->Play(600, [&] { frames.push_back(game->app->engine().BuildDrawList()); });
  return &frames;
}

// The busiest frame of the played shift: the most commands.
const DrawList* BusiestRestaurant(std::string* error) {
  const std::vector<DrawList>* frames = PlayedShift(error);
  if (!frames) return nullptr;
  return &*std::max_element(frames->begin(), frames->end(),
                            [](const DrawList& a, const DrawList& b) { return a.commands.size() < b.commands.size(); });
}

// The busiest frame painted a few times in `stage`, so that every picture
// is made; null, with the benchmark skipped, when the game or the window
// could not start.
const DrawList* PaintedBusiest(benchmark::State& state, Stage& stage) {
  static std::string error;
  const DrawList* list = BusiestRestaurant(&error);
  if (!list) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  if (!stage.ready) {
    state.SkipWithError(stage.error.c_str());
    return nullptr;
  }
  for (int i = 0; i < 3; ++i) stage.backend->PaintNow(*list);
  return list;
}

// The painter's whole repaint of the busiest played frame; beside it the
// same copies through bare SDL calls.
void BM_SdlBusiestRestaurant(benchmark::State& state) {
  Stage stage(kDrivers[state.range(0)]);
  const DrawList* list = PaintedBusiest(state, stage);
  if (!list) return;
  for (auto _ : state) stage.backend->PaintNow(*list);
  state.SetLabel(std::string(kDrivers[state.range(0)]) + ", " + std::to_string(list->commands.size()) + " commands");
}
BENCHMARK(BM_SdlBusiestRestaurant)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SdlBusiestRestaurantBare(benchmark::State& state) {
  Stage stage(kDrivers[state.range(0)]);
  const DrawList* list = PaintedBusiest(state, stage);
  if (!list) return;
  stage.backend->painter().SetRecording(true);
  stage.backend->PaintNow(*list);
  std::vector<SdlPainter::Copy> copies = stage.backend->painter().Recorded();
  stage.backend->painter().SetRecording(false);
  for (auto _ : state) Replay(stage.backend->renderer(), copies, false);
  state.SetLabel(std::string(kDrivers[state.range(0)]) + ", " + std::to_string(copies.size()) + " copies");
}
BENCHMARK(BM_SdlBusiestRestaurantBare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The played shift frame after frame as the window draws it: each frame
// repaints and shows only what changed since the one before.
void BM_SdlPlayedShiftFrame(benchmark::State& state) {
  std::string error;
  const std::vector<DrawList>* frames = PlayedShift(&error);
  if (!frames) return state.SkipWithError(error.c_str());
  Stage stage("software");
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  for (int round = 0; round < 2; ++round)
    for (const DrawList& list : *frames) stage.backend->PaintChanges(list);
  size_t i = 0;
  int partial = 0;
  long long pixels = 0;
  for (auto _ : state) {
    stage.backend->PaintChanges((*frames)[i++ % frames->size()]);
    if (stage.backend->LastWasPartial()) ++partial;
    for (const SDL_Rect& r : stage.backend->LastShown()) pixels += static_cast<long long>(r.w) * r.h;
  }
  state.counters["partial"] = benchmark::Counter(partial, benchmark::Counter::kAvgIterations);
  state.counters["shown"] =
      benchmark::Counter(static_cast<double>(pixels) / (1280.0 * 720.0), benchmark::Counter::kAvgIterations);
  state.SetLabel(std::to_string(frames->size()) + " frames");
}
BENCHMARK(BM_SdlPlayedShiftFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frames each repainted whole by bare SDL drawing their copies.
void BM_SdlPlayedShiftFrameBare(benchmark::State& state) {
  std::string error;
  const std::vector<DrawList>* frames = PlayedShift(&error);
  if (!frames) return state.SkipWithError(error.c_str());
  Stage stage("software");
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  std::vector<std::vector<SdlPainter::Copy>> copies;
  for (const DrawList& list : *frames) stage.backend->PaintNow(list);
  stage.backend->painter().SetRecording(true);
  for (const DrawList& list : *frames) {
    stage.backend->PaintNow(list);
    copies.push_back(stage.backend->painter().Recorded());
  }
  stage.backend->painter().SetRecording(false);
  size_t i = 0;
  for (auto _ : state) Replay(stage.backend->renderer(), copies[i++ % copies.size()], false);
  state.SetLabel(std::to_string(copies.size()) + " frames");
}
BENCHMARK(BM_SdlPlayedShiftFrameBare)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's real loop through twenty seconds of the played shift: how
// evenly frames come at 60 Hz on this machine, painting included.
class PacedWindow : public SdlBackend {
 public:
  using SdlBackend::SdlBackend;
  Ticks NextFrameDelta() override {
    Ticks delta = SdlBackend::NextFrameDelta();
    auto now = std::chrono::steady_clock::now();
    // A wait for the next scheduled call, while nothing moved, is long by
    // design; the others keep to the 60 Hz slots.
    if (started_ && LastWaitWasIdle())
      ++idleWaits;
    else if (started_)
      intervals.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
    started_ = true;
    return delta;
  }
  std::vector<double> intervals;
  int idleWaits = 0;

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

void BM_SdlPlayedShiftPacing(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("needs a display (Xvfb)");
  // A warm picture cache, as a player's second start has, when one is named.
  const char* warm = std::getenv("SNACK_BENCH_ART_CACHE");
  std::filesystem::path cache =
      warm ? std::filesystem::path(warm)
           : std::filesystem::temp_directory_path() / ("snack-sdlbench-pacing-" + std::to_string(getpid()));
  SdlOptions options;
  options.renderer = "software";
  options.rasterCache = cache;
  auto owned = std::make_unique<PacedWindow>(options);
  PacedWindow* window = owned.get();
  ShiftGame game(std::move(owned));
  if (!game.ready) return state.SkipWithError(game.error.c_str());
  for (auto _ : state) {
    game.Play(120, [] {});
    window->intervals.clear();
    window->idleWaits = 0;
    game.stepped = 0;
    game.stepCalls = game.stepBytes = 0;
    game.Play(1200, [] {});
  }
  if (ShiftGame::CountingHeap() && game.stepped > 0) {
    state.counters["allocs_per_frame"] = static_cast<double>(game.stepCalls) / game.stepped;
    state.counters["alloc_bytes_per_frame"] = static_cast<double>(game.stepBytes) / game.stepped;
  }
  std::vector<double> v = window->intervals;
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  state.counters["frames"] = static_cast<double>(v.size());
  state.counters["idle_waits"] = window->idleWaits;
  state.counters["mean_ms"] = v.empty() ? 0 : sum / static_cast<double>(v.size());
  state.counters["p99_ms"] = v.empty() ? 0 : v[v.size() * 99 / 100];
  state.counters["max_ms"] = v.empty() ? 0 : v.back();
  // A frame that came more than half a period late missed its slot.
  state.counters["late"] = static_cast<double>(std::count_if(v.begin(), v.end(), [](double x) { return x > 25; }));
  state.counters["picture_mb"] = static_cast<double>(window->sprites().Bytes()) / (1 << 20);
  state.counters["pictures"] = static_cast<double>(window->sprites().PictureCount());
  state.counters["rasterised"] = window->sprites().Rasterised();
  std::error_code ec;
  if (!warm) std::filesystem::remove_all(cache, ec);
}
BENCHMARK(BM_SdlPlayedShiftPacing)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// What an idle frame costs: events read, the engine's frame, the draw list
// built and found equal to the last one, nothing drawn.
void BM_SdlUnchangedFrame(benchmark::State& state) {
  Stage stage("software");
  if (!stage.ready) return state.SkipWithError(stage.error.c_str());
  std::string error;
  if (!stage.engine->LoadSceneNow("Showcase", &error)) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 3; ++i) {
    stage.engine->Frame(kTicksPerSecond / 60);
    stage.backend->Present(*stage.engine);
  }
  int painted = stage.backend->FramesPainted();
  for (auto _ : state) {
    stage.backend->PollEvents(*stage.engine);
    stage.engine->Frame(kTicksPerSecond / 60);
    stage.backend->Present(*stage.engine);
  }
  state.counters["drawn"] = stage.backend->FramesPainted() - painted;
}
BENCHMARK(BM_SdlUnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snack
