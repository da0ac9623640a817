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
      fryer({.host = v.host,
             .places = v.rules.places,
             .rules = v.rules.frying,
             .kitchen = v.places,
             .looks = v.looks,
             .handled = v.handled}),
      toppings({.rules = v.rules.taps, .handled = v.handled}),
      machines({.host = v.host, .rules = v.rules.machines, .parts = v.machineParts, .fryer = fryer}),
      dustbin({.host = v.host,
               .frying = v.rules.frying,
               .kitchen = v.places,
               .looks = v.looks,
               .dustbinAnim = v.dustbinAnim,
               .fryer = fryer}),
      router({.shop = v.rules.shop, .fryer = fryer, .toppings = toppings, .dustbin = dustbin, .counter = v.counter}) {}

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
