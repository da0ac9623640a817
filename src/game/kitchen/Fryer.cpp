#include "game/kitchen/Fryer.h"

#include "engine/ui/Image.h"
#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/KitchenBars.h"
#include "game/kitchen/KitchenPlaces.h"
#include "game/kitchen/MyRecipe.h"

namespace snack {

std::string Fryer::CookingStepName(int slot) {
  // The name must match the one Register gives the host's method, since Invoke and CancelInvoke
  // find the step by it. Slot 0 gives the first number word; the slot is not range-checked here.
  return std::string("CookingBarDonut") + kNumberWords[static_cast<size_t>(slot)];
}

std::string Fryer::BurnStepName(int slot) {
  return std::string("CookingBurnedBarDonut") + kNumberWords[static_cast<size_t>(slot)];
}

GameManager& Fryer::gm() const { return GameManager::Running(v_.host.engine()); }

void Fryer::OnDonutStageOne(Ref<SceneObject> itemOne, Ref<SceneObject> Burner) {
  GameManager& gm = this->gm();
  if (gm.currentDonutsOnBurner >= UsableBurners(v_.host.engine(), v_.places)) return;
  const int slot = FirstHidden(v_.kitchen.burners);
  if (slot < 0) return;
  const Ref<SceneObject>& burner = v_.kitchen.burners[static_cast<size_t>(slot)];
  const BurnerChildren& c = Children(slot);

  if (v_.rules.supplyChoosesFood) {
    std::string supply = itemOne ? itemOne->name : std::string();
    if (supply == "Donut")
      Show(c.pati, true);
    else if (supply == "HotDogMeat")
      Show(c.hotDog, true);
  }
  Show(v_.kitchen.TickOf(Burner.get()), false);
  gm.tickCount = 0;

  burner->SetActive(true);
  SetTappable(burner, false);
  if (Image* bar = ImageOf(c.cookingBar)) {
    bar->SetFillAmount(1);
    bar->sprite = v_.looks.normalProgressBar;
  }
  Show(c.cookingBar, true);
  Show(c.cookingBarBG, true);
  if (v_.rules.burnerSmoke) Show(c.smoke, true);

  v_.kitchen.burnerSteps[static_cast<size_t>(slot)] = BurnerSteps{};
  v_.host.Invoke(CookingStepName(slot), v_.rules.firstStepSeconds);
  ++gm.currentDonutsOnBurner;
}

const BurnerChildren& Fryer::Children(int slot) const { return v_.kitchen.burnerChildren[static_cast<size_t>(slot)]; }

SceneObject* Fryer::FoodLook(int slot) const {
  return v_.rules.foodLooksOnChild ? Children(slot).pati.get() : v_.kitchen.burners[static_cast<size_t>(slot)].get();
}

void Fryer::CookingStep(int slot) {
  const std::string name = CookingStepName(slot);
  v_.host.CancelInvoke(name);
  const Ref<SceneObject>& burner = v_.kitchen.burners[static_cast<size_t>(slot)];
  Image* bar = ImageOf(Children(slot).cookingBar);
  // A burner place without its bar cannot cook; the chain ends here.
  if (!bar) return;
  BurnerSteps& steps = v_.kitchen.burnerSteps[static_cast<size_t>(slot)];

  if (steps.taken == 0) SetPicture(FoodLook(slot), v_.looks.uncookedSprite);
  if (steps.taken >= kBarSteps) {
    // Cooked: the place can be tapped and the burn bar starts full.
    SetTappable(burner, true);
    bar->SetFillAmount(1);
    bar->sprite = v_.looks.burnedProgressBar;
    steps = BurnerSteps{.burning = true, .taken = 0};
    v_.host.Invoke(BurnStepName(slot), v_.rules.firstStepSeconds);
    return;
  }
  ++steps.taken;
  const float threshold = v_.rules.cookedLookThreshold[slot];
  if (v_.rules.cookedLookBeforeSubtract) {
    if (bar->FillAmount() < threshold) SetPicture(FoodLook(slot), v_.looks.normalSprite);
    bar->SetFillAmount(bar->FillAmount() - kBarStep);
  } else {
    bar->SetFillAmount(bar->FillAmount() - kBarStep);
    if (bar->FillAmount() < threshold) SetPicture(FoodLook(slot), v_.looks.normalSprite);
  }
  v_.host.Invoke(name, v_.rules.cookingStepSeconds);
}

void Fryer::BurnStep(int slot) {
  const std::string name = BurnStepName(slot);
  v_.host.CancelInvoke(name);
  const Ref<SceneObject>& burner = v_.kitchen.burners[static_cast<size_t>(slot)];
  const BurnerChildren& c = Children(slot);
  Image* bar = ImageOf(c.cookingBar);
  if (!bar) return;
  BurnerSteps& steps = v_.kitchen.burnerSteps[static_cast<size_t>(slot)];
  if (steps.taken < kBarSteps) {
    ++steps.taken;
    bar->SetFillAmount(bar->FillAmount() - kBarStep);
    v_.host.Invoke(name, v_.rules.burnStepSeconds);
    return;
  }
  if (!v_.rules.foodLooksOnChild) {
    SetPicture(burner.get(), v_.looks.burnedSprite);
  } else if (Shown(c.pati)) {
    SetPicture(c.pati, v_.looks.burnedSprite);
  } else if (Shown(c.hotDog)) {
    SetPicture(c.hotDog, v_.looks.burnedSpriteHotDog);
  }
  if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayOneShots(sound->Burnt);
  v_.kitchen.burnedDonut[static_cast<size_t>(slot)] = true;
  bar->SetFillAmount(1);
  bar->sprite = v_.looks.normalProgressBar;
  Show(c.cookingBar, false);
  Show(c.cookingBarBG, false);
}

int Fryer::OccupiedBurner(const Ref<SceneObject>& burner) const {
  if (!burner) return -1;
  int slot = KitchenPlaces::BurnerIndex(burner->name);
  if (slot < 0) return -1;
  // An empty burner place is hidden; taking food off it would count food
  // that was never put on.
  if (!Shown(v_.kitchen.burners[static_cast<size_t>(slot)])) return -1;
  return slot;
}

// An empty place is not burned, so this is true only when burned food fills all the places. It is
// a quick way out; the food actually tapped is checked again later.
bool Fryer::AllBurned() const {
  for (bool burned : v_.kitchen.burnedDonut)
    if (!burned) return false;
  return true;
}

void Fryer::ClearBurner(int slot) {
  const Ref<SceneObject>& burner = v_.kitchen.burners[static_cast<size_t>(slot)];
  // Both names are cancelled because either chain may be pending. A call left over would advance
  // the next food put on this place.
  v_.host.CancelInvoke(CookingStepName(slot));
  v_.host.CancelInvoke(BurnStepName(slot));
  if (Image* bar = ImageOf(Children(slot).cookingBar)) bar->SetFillAmount(1);
  v_.kitchen.burnerSteps[static_cast<size_t>(slot)] = BurnerSteps{};
  // Hiding the place frees it for new food. The counters are left to the callers, which both take
  // one off currentDonutsOnBurner.
  burner->SetActive(false);
}

void Fryer::OnDonutGoesToTray(Ref<SceneObject> itemName) {
  const int onTray = gm().currentDonutsOnTray;
  if (onTray >= UsableTrays(v_.host.engine(), v_.places) || onTray > 3) return;
  if (AllBurned()) return;
  SetDonutOnTray(itemName);
}

void Fryer::SetDonutOnTray(Ref<SceneObject> itemName) {
  const int tray = FirstHidden(v_.kitchen.trays);
  if (tray < 0) return;
  const int slot = OccupiedBurner(itemName);
  // The checks come before any change, so a refused move leaves the burner, tray and counters as
  // they were.
  if (slot < 0 || v_.kitchen.burnedDonut[static_cast<size_t>(slot)]) return;

  const Ref<SceneObject>& traySlot = v_.kitchen.trays[static_cast<size_t>(tray)];
  traySlot->SetActive(true);
  SetFoodCode(traySlot, "D");
  ClearBurner(slot);

  GameManager& gm = this->gm();
  // One piece of food moves, so one counter drops as the other rises.
  --gm.currentDonutsOnBurner;
  ++gm.currentDonutsOnTray;
}

void Fryer::BurgerToPlate(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  GameManager& gm = this->gm();
  const int buns = gm.currentBorHOnTray;
  if (buns >= UsableTrays(v_.host.engine(), v_.places) || buns < 0 || buns > 3) return;
  const int tray = FirstHidden(v_.kitchen.trays);
  if (tray >= 0) {
    const size_t k = static_cast<size_t>(tray);
    const Ref<SceneObject>& traySlot = v_.kitchen.trays[k];
    const TrayChildren& c = v_.kitchen.trayChildren[k];
    const std::string supply = itemOne ? itemOne->name : std::string();
    bool placed = false;
    if (supply == "Burger" && !v_.kitchen.isHotDogPlaced[k]) {
      v_.kitchen.isBurgerPlaced[k] = true;
      traySlot->SetActive(true);
      Show(c.bottom, true);
      Show(c.top, true);
      placed = true;
    } else if (supply == "HotDog" && !v_.kitchen.isBurgerPlaced[k]) {
      v_.kitchen.isHotDogPlaced[k] = true;
      traySlot->SetActive(true);
      Show(c.hotBottom, true);
      Show(c.hotTop, true);
      placed = true;
    }
    // A bare bun is no menu item: it carries no food code until food joins
    // it, so it cannot be served under the code of the food last served
    // from this slot. Only a bun that was put down counts as one.
    if (placed) {
      SetFoodCode(traySlot, "");
      ++gm.currentBorHOnTray;
    }
  }
  Show(v_.kitchen.TickOf(itemTwo.get()), false);
  gm.tickCount = 0;
}

void Fryer::OnDonutGoesToTrayN(int tray, Ref<SceneObject> itemName) {
  if (tray < 0 || tray > 3) return;
  if (gm().currentDonutsOnTray >= UsableTrays(v_.host.engine(), v_.places)) return;
  if (AllBurned()) return;
  const size_t k = static_cast<size_t>(tray);
  if (!v_.kitchen.isBurgerPlaced[k] && !v_.kitchen.isHotDogPlaced[k]) return;
  SetDonutOnTrayN(tray, itemName);
}

void Fryer::SetDonutOnTrayN(int tray, Ref<SceneObject> itemName) {
  if (tray < 0 || tray > 3) return;
  const int slot = OccupiedBurner(itemName);
  if (slot < 0 || v_.kitchen.burnedDonut[static_cast<size_t>(slot)]) return;
  const BurnerChildren& from = Children(slot);
  const Ref<SceneObject>& target = v_.kitchen.trays[static_cast<size_t>(tray)];
  if (!target) return;
  const TrayChildren& to = v_.kitchen.trayChildren[static_cast<size_t>(tray)];

  // A patty goes onto a burger bun, a sausage onto a hot-dog bun.
  const bool patty = Shown(from.pati) && Shown(to.bottom) && !Shown(to.pati);
  // The two cases exclude each other and a bun that already has its food matches neither. A
  // sausage tapped with only a burger bun on this place therefore stays on the burner.
  const bool sausage = !patty && Shown(from.hotDog) && Shown(to.hotBottom) && !Shown(to.hotDog);
  if (!patty && !sausage) return;

  if (tray == 0) v_.handled = true;
  Show(patty ? from.pati : from.hotDog, false);
  Show(patty ? to.pati : to.hotDog, true);
  target->SetActive(true);
  // The code is set only now, when bun and food together make a menu item: "D" for a patty, "H"
  // for a sausage.
  SetFoodCode(target, patty ? "D" : "H");
  ClearBurner(slot);
  Show(from.smoke, false);

  GameManager& gm = this->gm();
  --gm.currentDonutsOnBurner;
  // The bun counter stays the same, as BurgerToPlate counted the bun when it was put down.
  ++gm.currentDonutsOnTray;
}

void Fryer::ClearTraySlot(const Ref<SceneObject>& traySlot) {
  GameManager& gm = this->gm();
  const int tray = v_.kitchen.TrayOf(traySlot.get());
  // Only a tray slot that is shown holds anything to count off; anything
  // else served through the customer offer leaves the counters alone.
  if (tray >= 0 && Shown(traySlot)) {
    if (v_.places.traysTakeBuns) {
      const size_t k = static_cast<size_t>(tray);
      const TrayChildren& c = v_.kitchen.trayChildren[k];
      // Food and bun are counted off separately: a filled burger lowers both counters, a bare bun
      // only the second. The food test reads which children are shown, so it must run before
      // HideChildren.
      if (Shown(c.pati) || Shown(c.hotDog)) --gm.currentDonutsOnTray;
      if (v_.kitchen.isBurgerPlaced[k] || v_.kitchen.isHotDogPlaced[k]) --gm.currentBorHOnTray;
      // The slot is emptied, so neither bun is on it any more.
      v_.kitchen.isBurgerPlaced[k] = false;
      v_.kitchen.isHotDogPlaced[k] = false;
    } else {
      --gm.currentDonutsOnTray;
    }
  }
  // This runs even for an object that is no shown tray slot; its pictures are cleared while the
  // counters stay.
  HideChildren(traySlot, v_.places.trayChildrenCleared);
}

void Fryer::RestartCooking() {
  for (int slot = 0; slot < KitchenPlaces::kPlaces; ++slot) {
    const size_t k = static_cast<size_t>(slot);
    const Ref<SceneObject>& burner = v_.kitchen.burners[k];
    if (!Shown(burner) || v_.kitchen.burnedDonut[k]) continue;
    if (v_.kitchen.burnerSteps[k].burning)
      v_.host.Invoke(BurnStepName(slot), v_.rules.firstStepSeconds);
    else
      v_.host.Invoke(CookingStepName(slot), v_.rules.firstStepSeconds);
  }
}

}  // namespace snack
