#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "game/GameDriver.h"
#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/Kitchen.h"
#include "game/kitchen/KitchenPlaces.h"
#include "game/kitchen/MyRecipe.h"

namespace snack {

namespace {

std::string SlotName(const Ref<SceneObject>& slot, const std::string& fallback) { return slot ? slot->name : fallback; }

Json BurnerFood(const Kitchen& kitchen, size_t slot) {
  const KitchenPlaces& places = kitchen.view.places;
  if (!Shown(places.burners[slot])) return nullptr;
  // With this rule off, FindChildren leaves pati and hotDog null, so a shown burner is itself
  // enough to report a donut.
  if (!kitchen.view.rules.frying.foodLooksOnChild) return "donut";
  if (Shown(places.burnerChildren[slot].pati)) return "patty";
  if (Shown(places.burnerChildren[slot].hotDog)) return "sausage";
  return nullptr;
}

// The order of the tests decides the answer: a place with both its burned flag and its burning
// step set reads "burned", not "cooked". "cooked" means the burn bar is running.
const char* BurnerState(const KitchenPlaces& places, size_t slot) {
  const Ref<SceneObject>& burner = places.burners[slot];
  if (!Shown(burner)) return "empty";
  if (places.burnedDonut[slot]) return "burned";
  return places.burnerSteps[slot].burning ? "cooked" : "cooking";
}

Json Burners(const Kitchen& kitchen) {
  const KitchenPlaces& places = kitchen.view.places;
  Json list = Json::MakeArray();
  for (size_t i = 0; i < 4; ++i) {
    const Ref<SceneObject>& burner = places.burners[i];
    Json place = Json::MakeObject();
    place.Set("slot", SlotName(burner, std::string("Donut") + kNumberWords[i]));
    place.Set("shown", Shown(burner));
    place.Set("food", BurnerFood(kitchen, i));
    place.Set("state", BurnerState(places, i));
    const Image* bar = ImageOf(places.burnerChildren[i].cookingBar);
    // Null marks a missing bar, which keeps it distinct from a bar that has run down to 0.
    place.Set("bar", bar ? Json(bar->FillAmount()) : Json(nullptr));
    list.Push(std::move(place));
  }
  return list;
}

Json Trays(const KitchenPlaces& places) {
  Json list = Json::MakeArray();
  for (size_t i = 0; i < 4; ++i) {
    const Ref<SceneObject>& tray = places.trays[i];
    Json place = Json::MakeObject();
    place.Set("slot", SlotName(tray, std::string("DonutTray") + kNumberWords[i]));
    place.Set("shown", Shown(tray));
    place.Set("code", FoodCode(tray));
    Json bun = nullptr;
    if (places.isBurgerPlaced[i])
      bun = "burger";
    else if (places.isHotDogPlaced[i])
      bun = "hotdog";
    place.Set("bun", std::move(bun));
    list.Push(std::move(place));
  }
  return list;
}

}  // namespace

void ReportKitchenState(Engine& engine, Json& state) {
  GameManager* gm = GameManager::Existing(engine);
  Kitchen* kitchen = gm ? Kitchen::Running(engine, gm->isBurgerSceneOn ? Shop::Burger : Shop::Donut) : nullptr;
  if (!kitchen) return;
  state.Set("burners", Burners(*kitchen));
  state.Set("trays", Trays(kitchen->view.places));
  const MachineParts& machines = kitchen->view.machineParts;
  Json shakes = Json::MakeArray();
  for (const Ref<SceneObject>& shake : machines.iceCreamShake) shakes.Push(Shown(shake));
  state.Set("shakes", std::move(shakes));
  state.Set("sideProduct", !machines.chocos.empty() && Shown(machines.chocos[0]));
  // How many burner, tray and shake places the kitchen works with (2, 2 and
  // 1 until the market's upgrades).
  const KitchenRules& rules = kitchen->view.rules;
  Json places = Json::MakeObject();
  places.Set("burners", UsableBurners(engine, rules.places));
  places.Set("trays", UsableTrays(engine, rules.places));
  places.Set("shakes", UsableShakePlaces(engine, rules.machines));
  state.Set("places", std::move(places));
  Json counters = Json::MakeObject();
  counters.Set("onBurner", gm->currentDonutsOnBurner);
  counters.Set("onTray", gm->currentDonutsOnTray);
  counters.Set("bunsOnTray", gm->currentBorHOnTray);
  state.Set("counters", std::move(counters));
}

}  // namespace snack
