#include "game/kitchen/Fryer.h"

#include "engine/ui/Image.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/KitchenBars.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

constexpr float kCookingStepSeconds = 0.1f;
constexpr float kBurnStepSeconds = 0.2f;
constexpr float kFirstStepSeconds = 0.1f;

}  // namespace

std::string Fryer::CookingStepName(int slot) { return std::string("CookingBarDonut") + kNumberWords[static_cast<size_t>(slot)]; }

std::string Fryer::BurnStepName(int slot) { return std::string("CookingBurnedBarDonut") + kNumberWords[static_cast<size_t>(slot)]; }

void Fryer::Register(TypeBuilder<ShiftController>& b) {
  for (int i = 0; i < 4; ++i) {
    b.Method(CookingStepName(i), [i](ShiftController& s) { s.fryer.CookingStep(i); });
    b.Method(BurnStepName(i), [i](ShiftController& s) { s.fryer.BurnStep(i); });
    b.Method(std::string("OnDonutGoesToTray") + kNumberWords[static_cast<size_t>(i)],
             [i](ShiftController& s, Ref<SceneObject> item) { s.fryer.OnDonutGoesToTrayN(i, item); });
    b.Method(std::string("SetDonutOnTray") + kNumberWords[static_cast<size_t>(i)],
             [i](ShiftController& s, Ref<SceneObject> item) { s.fryer.SetDonutOnTrayN(i, item); });
  }
  b.Method("OnDonutGoesToTray", [](ShiftController& s, Ref<SceneObject> item) { s.fryer.OnDonutGoesToTray(item); });
  b.Method("SetDonutOnTray", [](ShiftController& s, Ref<SceneObject> item) { s.fryer.SetDonutOnTray(item); });
}

void Fryer::OnDonutStageOne(Ref<SceneObject> itemOne, Ref<SceneObject> Burner) {
  GameManager& gm = shift_.gm();
  const ShopRules& rules = shift_.rules;
  if (gm.currentDonutsOnBurner >= shift_.engine().prefs.GetInt(rules.burnerCapacityKey)) return;
  const int slot = FirstHidden(shift_.burners);
  if (slot < 0) return;
  const Ref<SceneObject>& burner = shift_.burners[static_cast<size_t>(slot)];

  if (rules.supplyChoosesFood) {
    std::string supply = itemOne ? itemOne->name : std::string();
    if (supply == "Donut") ShowChild(burner, "Pati", true);
    else if (supply == "HotDogMeat") ShowChild(burner, "HotDog", true);
  }
  ShowChild(Burner, "Tick", false);
  gm.tickCount = 0;

  burner->SetActive(true);
  SetTappable(burner, false);
  if (Image* bar = ImageOf(Child(burner, "CookingBar"))) {
    bar->SetFillAmount(1);
    bar->sprite = shift_.normalProgressBar;
  }
  ShowChild(burner, "CookingBar", true);
  ShowChild(burner, "CookingBarBG", true);
  if (rules.burnerSmoke) ShowChild(burner, "SmokeParticle", true);

  shift_.Invoke(CookingStepName(slot), kFirstStepSeconds);
  ++gm.currentDonutsOnBurner;
}

SceneObject* Fryer::FoodLook(int slot) const {
  const Ref<SceneObject>& burner = shift_.burners[static_cast<size_t>(slot)];
  return shift_.rules.foodLooksOnChild ? Child(burner, "Pati") : burner.get();
}

void Fryer::CookingStep(int slot) {
  const std::string name = CookingStepName(slot);
  shift_.CancelInvoke(name);
  const Ref<SceneObject>& burner = shift_.burners[static_cast<size_t>(slot)];
  Image* bar = ImageOf(Child(burner, "CookingBar"));
  // A burner place without its bar cannot cook; the chain ends here.
  if (!bar) return;
  const ShopRules& rules = shift_.rules;

  if (bar->FillAmount() == 1) SetPicture(FoodLook(slot), shift_.uncookedSprite);
  if (bar->FillAmount() == 0) {
    SetTappable(burner, true);
    bar->SetFillAmount(1);
    bar->sprite = shift_.burnedProgressBar;
    shift_.Invoke(BurnStepName(slot), kFirstStepSeconds);
    return;
  }
  const float threshold = rules.cookedLookThreshold[slot];
  if (rules.cookedLookBeforeSubtract) {
    if (bar->FillAmount() < threshold) SetPicture(FoodLook(slot), shift_.normalSprite);
    bar->SetFillAmount(bar->FillAmount() - kBarStep);
  } else {
    bar->SetFillAmount(bar->FillAmount() - kBarStep);
    if (bar->FillAmount() < threshold) SetPicture(FoodLook(slot), shift_.normalSprite);
  }
  shift_.Invoke(name, kCookingStepSeconds);
}

void Fryer::BurnStep(int slot) {
  const std::string name = BurnStepName(slot);
  shift_.CancelInvoke(name);
  const Ref<SceneObject>& burner = shift_.burners[static_cast<size_t>(slot)];
  Image* bar = ImageOf(Child(burner, "CookingBar"));
  if (!bar) return;
  if (bar->FillAmount() != 0) {
    bar->SetFillAmount(bar->FillAmount() - kBarStep);
    shift_.Invoke(name, kBurnStepSeconds);
    return;
  }
  if (!shift_.rules.foodLooksOnChild) {
    SetPicture(burner.get(), shift_.burnedSprite);
  } else if (ChildShown(burner, "Pati")) {
    SetPicture(Child(burner, "Pati"), shift_.burnedSprite);
  } else if (ChildShown(burner, "HotDog")) {
    SetPicture(Child(burner, "HotDog"), shift_.burnedSpriteHotDog);
  }
  if (SoundManager* sound = shift_.sound()) sound->PlayOneShots(sound->Burnt);
  shift_.burnedDonut[static_cast<size_t>(slot)] = true;
  bar->SetFillAmount(1);
  bar->sprite = shift_.normalProgressBar;
  ShowChild(burner, "CookingBar", false);
  ShowChild(burner, "CookingBarBG", false);
}

int Fryer::OccupiedBurner(const Ref<SceneObject>& burner) const {
  if (!burner) return -1;
  int slot = TapRouter::BurnerIndex(burner->name);
  if (slot < 0) return -1;
  // An empty burner place is hidden; taking food off it would count food
  // that was never put on.
  if (!Shown(shift_.burners[static_cast<size_t>(slot)])) return -1;
  return slot;
}

bool Fryer::AllBurned() const {
  for (bool burned : shift_.burnedDonut)
    if (!burned) return false;
  return true;
}

void Fryer::ClearBurner(int slot) {
  const Ref<SceneObject>& burner = shift_.burners[static_cast<size_t>(slot)];
  shift_.CancelInvoke(CookingStepName(slot));
  shift_.CancelInvoke(BurnStepName(slot));
  if (Image* bar = ImageOf(Child(burner, "CookingBar"))) bar->SetFillAmount(1);
  burner->SetActive(false);
}

void Fryer::OnDonutGoesToTray(Ref<SceneObject> itemName) {
  const int onTray = shift_.gm().currentDonutsOnTray;
  if (onTray >= shift_.engine().prefs.GetInt(shift_.rules.trayCapacityKey) || onTray > 3) return;
  if (AllBurned()) return;
  SetDonutOnTray(itemName);
}

void Fryer::SetDonutOnTray(Ref<SceneObject> itemName) {
  const int tray = FirstHidden(shift_.trays);
  if (tray < 0) return;
  const int slot = OccupiedBurner(itemName);
  if (slot < 0 || shift_.burnedDonut[static_cast<size_t>(slot)]) return;

  shift_.CancelInvoke(CookingStepName(slot));
  shift_.CancelInvoke(BurnStepName(slot));
  const Ref<SceneObject>& traySlot = shift_.trays[static_cast<size_t>(tray)];
  traySlot->SetActive(true);
  SetFoodCode(traySlot, "D");
  ClearBurner(slot);

  GameManager& gm = shift_.gm();
  --gm.currentDonutsOnBurner;
  ++gm.currentDonutsOnTray;
}

void Fryer::BurgerToPlate(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  GameManager& gm = shift_.gm();
  const int buns = gm.currentBorHOnTray;
  if (buns >= shift_.engine().prefs.GetInt(shift_.rules.trayCapacityKey) || buns < 0 || buns > 3) return;
  const int tray = FirstHidden(shift_.trays);
  if (tray >= 0) {
    const size_t k = static_cast<size_t>(tray);
    const Ref<SceneObject>& traySlot = shift_.trays[k];
    const std::string supply = itemOne ? itemOne->name : std::string();
    bool placed = false;
    if (supply == "Burger" && !shift_.isHotDogPlaced[k]) {
      shift_.isBurgerPlaced[k] = true;
      traySlot->SetActive(true);
      ShowChild(traySlot, "Bottom", true);
      ShowChild(traySlot, "Top", true);
      placed = true;
    } else if (supply == "HotDog" && !shift_.isBurgerPlaced[k]) {
      shift_.isHotDogPlaced[k] = true;
      traySlot->SetActive(true);
      ShowChild(traySlot, "HotBottom", true);
      ShowChild(traySlot, "HotTop", true);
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
  ShowChild(itemTwo, "Tick", false);
  gm.tickCount = 0;
}

void Fryer::OnDonutGoesToTrayN(int tray, Ref<SceneObject> itemName) {
  if (tray < 0 || tray > 3) return;
  if (shift_.gm().currentDonutsOnTray >= shift_.engine().prefs.GetInt(shift_.rules.trayCapacityKey)) return;
  if (AllBurned()) return;
  const size_t k = static_cast<size_t>(tray);
  if (!shift_.isBurgerPlaced[k] && !shift_.isHotDogPlaced[k]) return;
  SetDonutOnTrayN(tray, itemName);
}

void Fryer::SetDonutOnTrayN(int tray, Ref<SceneObject> itemName) {
  if (tray < 0 || tray > 3) return;
  const int slot = OccupiedBurner(itemName);
  if (slot < 0 || shift_.burnedDonut[static_cast<size_t>(slot)]) return;
  const Ref<SceneObject>& burner = shift_.burners[static_cast<size_t>(slot)];
  const Ref<SceneObject>& target = shift_.trays[static_cast<size_t>(tray)];
  if (!target) return;

  std::string food;
  if (ChildShown(burner, "Pati") && ChildShown(target, "Bottom") && !ChildShown(target, "Pati"))
    food = "Pati";
  else if (ChildShown(burner, "HotDog") && ChildShown(target, "HotBottom") && !ChildShown(target, "HotDog"))
    food = "HotDog";
  else
    return;

  if (tray == 0) shift_.handled = true;
  ShowChild(burner, food, false);
  ShowChild(target, food, true);
  shift_.CancelInvoke(CookingStepName(slot));
  shift_.CancelInvoke(BurnStepName(slot));
  target->SetActive(true);
  SetFoodCode(target, food == "Pati" ? "D" : "H");
  ClearBurner(slot);
  ShowChild(burner, "SmokeParticle", false);

  GameManager& gm = shift_.gm();
  --gm.currentDonutsOnBurner;
  ++gm.currentDonutsOnTray;
}

}  // namespace snack
