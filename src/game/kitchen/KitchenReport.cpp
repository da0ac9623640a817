#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "game/GameDriver.h"
#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

std::string SlotName(const Ref<SceneObject>& slot, const std::string& fallback) {
  return slot ? slot->name : fallback;
}

Json BurnerFood(const ShiftController& shift, const Ref<SceneObject>& burner) {
  if (!Shown(burner)) return nullptr;
  if (!shift.rules.foodLooksOnChild) return "donut";
  if (ChildShown(burner, "Pati")) return "patty";
  if (ChildShown(burner, "HotDog")) return "sausage";
  return nullptr;
}

const char* BurnerState(const ShiftController& shift, size_t slot) {
  const Ref<SceneObject>& burner = shift.burners[slot];
  if (!Shown(burner)) return "empty";
  if (shift.burnedDonut[slot]) return "burned";
  // Food that cooks has its button off until the cooking bar has run down.
  return Tappable(burner) ? "cooked" : "cooking";
}

Json Burners(const ShiftController& shift) {
  Json list = Json::MakeArray();
  for (size_t i = 0; i < 4; ++i) {
    const Ref<SceneObject>& burner = shift.burners[i];
    Json place = Json::MakeObject();
    place.Set("slot", SlotName(burner, std::string("Donut") + kNumberWords[i]));
    place.Set("shown", Shown(burner));
    place.Set("food", BurnerFood(shift, burner));
    place.Set("state", BurnerState(shift, i));
    const Image* bar = ImageOf(Child(burner, "CookingBar"));
    place.Set("bar", bar ? Json(bar->FillAmount()) : Json(nullptr));
    list.Push(std::move(place));
  }
  return list;
}

Json Trays(const ShiftController& shift) {
  Json list = Json::MakeArray();
  for (size_t i = 0; i < 4; ++i) {
    const Ref<SceneObject>& tray = shift.trays[i];
    Json place = Json::MakeObject();
    place.Set("slot", SlotName(tray, std::string("DonutTray") + kNumberWords[i]));
    place.Set("shown", Shown(tray));
    place.Set("code", FoodCode(tray));
    Json bun = nullptr;
    if (shift.isBurgerPlaced[i]) bun = "burger";
    else if (shift.isHotDogPlaced[i]) bun = "hotdog";
    place.Set("bun", std::move(bun));
    list.Push(std::move(place));
  }
  return list;
}

}  // namespace

void ReportKitchenState(Engine& engine, Json& state) {
  GameManager* gm = GameManager::Existing(engine);
  ShiftController* shift = gm ? ShiftController::Running(engine, gm->isBurgerSceneOn ? Shop::Burger : Shop::Donut)
                              : nullptr;
  if (!shift) return;
  state.Set("burners", Burners(*shift));
  state.Set("trays", Trays(*shift));
  Json shakes = Json::MakeArray();
  for (const Ref<SceneObject>& shake : shift->iceCreamShake) shakes.Push(Shown(shake));
  state.Set("shakes", std::move(shakes));
  state.Set("sideProduct", !shift->chocos.empty() && Shown(shift->chocos[0]));
  Json counters = Json::MakeObject();
  counters.Set("onBurner", gm->currentDonutsOnBurner);
  counters.Set("onTray", gm->currentDonutsOnTray);
  counters.Set("bunsOnTray", gm->currentBorHOnTray);
  state.Set("counters", std::move(counters));
}

}  // namespace snack
