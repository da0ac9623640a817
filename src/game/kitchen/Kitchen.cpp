/*
 * Builds one shop's kitchen from the scene parts its view hands over and records, per engine,
 * which kitchen runs for each shop. FindChildren fills the tables of named children that the parts
 * read later, and MarkRunning must be called before Running or Current can return this kitchen. A
 * tap then reaches the kitchen through Current, which picks the shop by GameManager's flag, and
 * goes on to the router.
 */
#include "game/kitchen/Kitchen.h"

#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/ItemProperty.h"

namespace snack {

namespace {

// The kitchens of the running shifts, one per shop, per engine. A kitchen
// counts as running while the component that owns it lives.
struct RunningKitchens {
  // Both arrays share the index from IndexOf. The kitchen pointer is raw and stays set after its
  // shift ends, so it may be read only once the host at the same index has tested true.
  Ref<Component> host[2];
  Kitchen* kitchen[2] = {nullptr, nullptr};
};

size_t IndexOf(Shop shop) { return shop == Shop::Donut ? 0 : 1; }

}  // namespace

// Members are built in the order the header declares them, not the order written here. The
// machines, the dustbin and the router take references to parts built earlier, so the fryer has to
// stay declared ahead of them.
Kitchen::Kitchen(View v)
    : view(v),
      fryer({.host = v.host,
             .places = v.rules.places,
             .rules = v.rules.frying,
             .kitchen = v.places,
             .looks = v.looks,
             .handled = v.handled}),
      toppings({.rules = v.rules.taps, .places = v.places, .handled = v.handled}),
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

// Without a GameManager the flag counts as off and the donut shop's kitchen is looked up.
Kitchen* Kitchen::Current(Engine& engine) {
  GameManager* gm = GameManager::Instance(engine);
  return Running(engine, gm && gm->isBurgerSceneOn ? Shop::Burger : Shop::Donut);
}

void Kitchen::FindChildren(ChildFinder& find) {
  KitchenPlaces& p = view.places;
  const KitchenRules& rules = view.rules;
  for (size_t i = 0; i < p.burners.size(); ++i) {
    const Ref<SceneObject>& burner = p.burners[i];
    BurnerChildren& c = p.burnerChildren[i];
    // Clears what an earlier call found, so children this shop's rules skip are null rather than
    // left over.
    c = BurnerChildren{};
    c.cookingBar = find.Need(burner, "CookingBar");
    c.cookingBarBG = find.Need(burner, "CookingBarBG");
    if (rules.frying.foodLooksOnChild) {
      c.pati = find.Need(burner, "Pati");
      c.hotDog = find.Need(burner, "HotDog");
    }
    if (rules.frying.burnerSmoke) c.smoke = find.Need(burner, "SmokeParticle");
  }
  for (size_t i = 0; i < p.trays.size(); ++i) {
    const Ref<SceneObject>& tray = p.trays[i];
    TrayChildren& c = p.trayChildren[i];
    c = TrayChildren{};
    if (rules.places.traysTakeBuns) {
      c.bottom = find.Need(tray, "Bottom");
      c.top = find.Need(tray, "Top");
      c.hotBottom = find.Need(tray, "HotBottom");
      c.hotTop = find.Need(tray, "HotTop");
      c.pati = find.Need(tray, "Pati");
      c.hotDog = find.Need(tray, "HotDog");
      c.cheese = find.Need(tray, "Cheese");
      c.ketchup = find.Need(tray, "Ketchup");
    } else {
      c.chocolate = find.Need(tray, "Chocolate");
      c.strawberry = find.Need(tray, "Strawberry");
      c.sprinkles = find.Need(tray, "Sprinkles");
      c.marshmallows = find.Need(tray, "Marshmallows");
    }
  }
  // The objects the kitchen's taps are routed to: the fryer's tick goes when
  // food goes on, the dustbin's when something goes in, and in the burger
  // shop the tray's when a bun is put down.
  p.targets.clear();
  // Several items can point at the same object; one entry is enough, since TickOf and LidOf stop
  // at the first match.
  auto listed = [&p](const Ref<SceneObject>& target) {
    for (const TapTarget& t : p.targets)
      if (t.object == target) return true;
    return false;
  };
  for (const ItemProperty* item : view.host.Owner().GetComponentsInChildren<ItemProperty>(true)) {
    // The tray searches in ItemProperty rewrite item2 during taps, so this reads the pairs as they
    // stand when the scan runs.
    for (const Ref<SceneObject>& target : {item->item2, item->m_DustBin}) {
      if (!target || listed(target)) continue;
      const std::string& name = target->name;
      const bool dustbin = name == kDustbinName;
      if (name != kFryerName && !dustbin && !(name == kTrayName && rules.places.traysTakeBuns)) continue;
      // Only the dustbin is asked for a "Cap", so the finder doesn't note one as missing on the
      // fryer or the tray.
      p.targets.push_back(TapTarget{target, find.Need(target, "Tick"), dustbin ? find.Need(target, "Cap") : nullptr});
    }
  }
}

void Kitchen::MarkRunning() {
  auto& running = view.host.engine().Local<RunningKitchens>();
  const size_t i = IndexOf(view.rules.shop);
  // Host and kitchen are replaced together, because Running takes a living host as proof that the
  // pointer beside it is good. The other shop's entry is untouched.
  running.host[i] = &view.host;
  running.kitchen[i] = this;
}

}  // namespace snack
