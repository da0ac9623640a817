#include "game/kitchen/Kitchen.h"

#include "game/frame/GameManager.h"

namespace snack {

namespace {

// The kitchens of the running shifts, one per shop, per engine. A kitchen
// counts as running while the component that owns it lives.
struct RunningKitchens {
  Ref<Component> host[2];
  Kitchen* kitchen[2] = {nullptr, nullptr};
};

size_t IndexOf(Shop shop) { return shop == Shop::Donut ? 0 : 1; }

}  // namespace

Kitchen::Kitchen(View v)
    : view(v),
      fryer({v.host, v.rules.places, v.rules.frying, v.places, v.looks, v.handled}),
      toppings({v.rules.taps, v.handled}),
      machines({v.host, v.rules.machines, v.machineParts, fryer}),
      dustbin({v.host, v.rules.frying, v.places, v.looks, v.dustbinAnim, fryer}),
      router({v.rules.shop, fryer, toppings, dustbin, v.counter}) {}

Kitchen* Kitchen::Running(Engine& engine, Shop shop) {
  auto& running = engine.Local<RunningKitchens>();
  const size_t i = IndexOf(shop);
  return running.host[i] ? running.kitchen[i] : nullptr;
}

Kitchen* Kitchen::Current(Engine& engine) {
  GameManager* gm = GameManager::Instance(engine);
  return Running(engine, gm && gm->isBurgerSceneOn ? Shop::Burger : Shop::Donut);
}

void Kitchen::MarkRunning() {
  auto& running = view.host.engine().Local<RunningKitchens>();
  const size_t i = IndexOf(view.rules.shop);
  running.host[i] = &view.host;
  running.kitchen[i] = this;
}

}  // namespace snack
