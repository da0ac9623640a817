#include <benchmark/benchmark.h>

#include <memory>

#include "QuietEngine.h"
#include "engine/Engine.h"

namespace snack {
namespace {

// The cooking bar's step: each fire cancels any call of itself still
// pending and books the next one 0.1 s on.
class BarStep : public Component {
 public:
  static void Describe(TypeBuilder<BarStep>& b) {
    b.Base<Component>();
    b.Method("Step", &BarStep::Step);
  }
  void Step() {
    ++fired;
    CancelInvoke("Step");
    Invoke("Step", 0.1f);
  }
  int64_t fired = 0;
};

class Idle : public Component {
 public:
  static void Describe(TypeBuilder<Idle>& b) {
    b.Base<Component>();
    b.Method("Later", [](Idle&) {});
  }
};

struct SchedulerScene {
  explicit SchedulerScene(int othersPending) {
    engine = bench::QuietEngine();
    engine->registry.Register<BarStep>("BarStep");
    engine->registry.Register<Idle>("Idle");
    bar = engine->CreateObject("Bar")->AddComponent<BarStep>();
    // Calls booked far ahead keep the queue as full as a busy shift's.
    for (int i = 0; i < othersPending; ++i)
      engine->CreateObject("Other" + std::to_string(i))
          ->AddComponent<Idle>()
          ->Invoke("Later", 1e6f + static_cast<float>(i));
    bar->Invoke("Step", 0.1f);
  }
  std::unique_ptr<Engine> engine;
  BarStep* bar = nullptr;
};

// One iteration: 0.1 s passes and the due step fires and books itself again.
void BM_FireAndReschedule(benchmark::State& state) {
  SchedulerScene scene(static_cast<int>(state.range(0)));
  const Ticks step = kTicksPerSecond / 10;
  for (auto _ : state) {
    scene.engine->time.Advance(step);
    scene.engine->scheduler.RunDue();
  }
  if (scene.bar->fired != static_cast<int64_t>(state.iterations())) state.SkipWithError("a step did not fire");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FireAndReschedule)->Arg(0)->Arg(300);

}  // namespace
}  // namespace snack
