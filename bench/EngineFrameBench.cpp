#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "QuietEngine.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace snack {
namespace {

// A kitchen part that keeps booking its next step, like burners and
// customer timers do, each on its own period.
class Stepper : public Component {
 public:
  static void Describe(TypeBuilder<Stepper>& b) {
    b.Base<Component>();
    b.Field("period", &Stepper::period);
    b.Method("Step", &Stepper::Step);
  }
  void Step() {
    ++steps;
    Invoke("Step", period);
  }
  float period = 0.1f;
  int64_t steps = 0;
};

// Something that looks at the clock every frame, like a countdown label.
class Watcher : public Component {
 public:
  static void Describe(TypeBuilder<Watcher>& b) { b.Base<Component>(); }
  void Update() override { seen += engine().time.DeltaTime(); }
  float seen = 0;
};

// A routine that never ends: waits, then a frame, then waits again.
class Pulser : public Component {
 public:
  static void Describe(TypeBuilder<Pulser>& b) { b.Base<Component>(); }
  void Start() override { StartRoutine(Pulse()); }
  Routine Pulse() {
    while (true) {
      co_await WaitSeconds(0.05f + 0.01f * static_cast<float>(beats % 7));
      ++beats;
      co_await NextFrame{};
    }
  }
  int64_t beats = 0;
};

// 2,000 objects: four canvases of panels holding pictures, labels and
// buttons, 300 parts with a pending scheduled call each, 50 running
// routines and 100 every-frame watchers; optionally some box triggers, which
// make every fixed step look for contacts.
class FrameScene {
 public:
  explicit FrameScene(int triggers) {
    engine = bench::QuietEngine();
    engine->registry.Register<Stepper>("Stepper");
    engine->registry.Register<Watcher>("Watcher");
    engine->registry.Register<Pulser>("Pulser");
    std::vector<SceneObject*> panels;
    int objects = 0;
    for (int c = 0; c < 4; ++c) {
      SceneObject* canvas = engine->CreateObject("Canvas" + std::to_string(c));
      canvas->AddComponent<Canvas>()->sortingOrder = c;
      ++objects;
      for (int p = 0; p < 10; ++p, ++objects)
        panels.push_back(engine->CreateObject("Panel" + std::to_string(p), canvas));
    }
    for (int i = 0; objects < 2000; ++i, ++objects) {
      SceneObject* o = engine->CreateObject("Item" + std::to_string(i), panels[static_cast<size_t>(i) % panels.size()]);
      o->localPosition = {static_cast<float>(i % 13 * 40 - 260), static_cast<float>(i % 9 * 40 - 180)};
      if (i < 300) {
        auto* s = o->AddComponent<Stepper>();
        s->period = 0.1f + 0.01f * static_cast<float>(i % 200);
        s->Invoke("Step", s->period);
      } else if (i < 350) {
        o->AddComponent<Pulser>();
      } else if (i < 450) {
        o->AddComponent<Watcher>();
      } else if (i < 750) {
        o->AddComponent<Image>()->size = {40, 40};
        if (i % 5 == 0) o->AddComponent<Button>();
      } else if (i < 800) {
        o->AddComponent<Text>()->text = "Order " + std::to_string(i);
      } else if (i < 800 + triggers) {
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {30, 30};
        box->isTrigger = true;
      } else if (i % 10 == 0) {
        o->SetActive(false);
      }
    }
    for (int i = 0; i < 120; ++i) engine->Frame(kFrame);
  }
  static constexpr Ticks kFrame = kTicksPerSecond / 60;
  std::unique_ptr<Engine> engine;
};

void BM_EngineFrame(benchmark::State& state) {
  FrameScene scene(static_cast<int>(state.range(0)));
  if (scene.engine->scheduler.PendingCalls() != 300 || scene.engine->scheduler.RunningRoutines() != 50)
    state.SkipWithError("the scene lost its scheduled calls or routines");
  for (auto _ : state) scene.engine->Frame(FrameScene::kFrame);
  state.counters["pendingCalls"] = static_cast<double>(scene.engine->scheduler.PendingCalls());
  state.counters["routines"] = static_cast<double>(scene.engine->scheduler.RunningRoutines());
}
BENCHMARK(BM_EngineFrame)->ArgName("triggers")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snack
