/*
 * Times three UI paths over the same synthetic scene: building the draw list, finding the handler
 * under a point, and dispatching a click. Each benchmark function constructs its own scene before
 * its loop, so set-up stays out of the timing. The scene owns both the engine and a temporary
 * folder, and tears them down in that order.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QuietEngine.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"

namespace snack {
namespace {

// A busy menu-sized scene of 2,000 objects: four screen canvases with ten
// panels each; 300 images (60 of them buttons), 40 labels, and the rest
// empty holders or switched-off objects that the walks must skip.
class UiBenchScene {
 public:
  UiBenchScene() {
    // The process id keeps two benchmark processes running at once out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("snack-uibench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    engine = bench::QuietEngine({}, folder_);
    const SpriteAsset* icon = engine->assets.AddSprite("icon", "/nonexistent.svg", 64, 64);

    std::vector<SceneObject*> panels;
    for (int c = 0; c < 4; ++c) {
      SceneObject* canvas = engine->CreateObject("Canvas" + std::to_string(c));
      canvas->AddComponent<Canvas>()->sortingOrder = c;
      for (int p = 0; p < 10; ++p) {
        SceneObject* panel = engine->CreateObject("Panel" + std::to_string(p), canvas);
        // Panels step by 100 across, from -450 to 450, and canvases by 120, from -180 to 180.
        panel->localPosition = {static_cast<float>(p * 100 - 450), static_cast<float>(c * 120 - 180)};
        panels.push_back(panel);
      }
    }
    // Starts at 44, the 4 canvases plus 40 panels, so the loop below adds 1,956 items.
    int objects = 4 + static_cast<int>(panels.size());
    for (int i = 0; objects < 2000; ++i, ++objects) {
      // Items are dealt round the panels in turn: 0, 40 and 80 share the first. As 40 is a
      // multiple of 5, the buttons land only on every fifth panel.
      SceneObject* parent = panels[static_cast<size_t>(i) % panels.size()];
      SceneObject* o = engine->CreateObject("Item" + std::to_string(i), parent);
      o->localPosition = {static_cast<float>(i % 7 * 9), static_cast<float>(i % 5 * 11)};
      if (i < 300) {
        auto* image = o->AddComponent<Image>();
        if (i % 2 == 0) image->sprite = Sprite{icon};
        if (i % 5 == 0) o->AddComponent<Button>();
      } else if (i < 340) {
        auto* text = o->AddComponent<Text>();
        text->text = "Score " + std::to_string(i);
      } else if (i % 2 == 0) {
        // From 340 on, even items are inactive images and odd ones stay bare, 808 of each.
        o->AddComponent<Image>();
        o->SetActive(false);
      }
    }
    // Runs one frame up front, so first-frame work is not charged to the measured loops.
    engine->FrameSeconds(1.0 / 60);
  }
  ~UiBenchScene() {
    // The engine goes before its folder is deleted. The error_code overload reports a failed
    // removal without throwing out of the destructor.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::unique_ptr<Engine> engine;

 private:
  std::filesystem::path folder_;
};

void BM_BuildDrawList(benchmark::State& state) {
  UiBenchScene scene;
  size_t commands = 0;
  for (auto _ : state) {
    DrawList list = ui::BuildDrawList(*scene.engine);
    commands = list.commands.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  UiBenchScene scene;
  const Vec2 points[] = {{190, 540}, {640, 360}, {1100, 100}, {5, 5}};
  size_t i = 0;
  for (auto _ : state) {
    // Cycles through the four points, so the result averages over them.
    benchmark::DoNotOptimize(ui::TopmostHandler(*scene.engine, points[i++ % 4]));
  }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_ClickDispatch(benchmark::State& state) {
  UiBenchScene scene;
  InputEvent down{InputEventType::PointerDown, {190, 540}, 0};
  InputEvent up{InputEventType::PointerUp, {190, 540}, 0};
  // One iteration is a press and a release at the same point, so the reported time covers two
  // dispatches.
  for (auto _ : state) {
    ui::DispatchPointer(*scene.engine, down);
    ui::DispatchPointer(*scene.engine, up);
  }
}
BENCHMARK(BM_ClickDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snack
