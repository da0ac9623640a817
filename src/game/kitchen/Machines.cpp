#include "game/kitchen/Machines.h"

#include <algorithm>
#include <span>

#include "engine/ui/Image.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/KitchenBars.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

constexpr size_t kShakePlaces = 2;
constexpr float kBlinkSeconds = 0.3f;
constexpr float kShakeBarStepSeconds = 0.3f;
constexpr float kSideBarStepSeconds = 0.1f;
// The second of two shake places: the machine blinks again shortly after the
// first shake and the stop call comes 5 s later.
constexpr float kSecondShakeBlinkSeconds = 0.8f;
constexpr float kSecondShakeStopSeconds = 5;
// After a serve the blender starts again 1 s later and the shake is ready 6 s after the serve.
constexpr float kRefillBlinkSeconds = 1;
constexpr float kRefillStopSeconds = 6;
constexpr float kSideRestartSeconds = 0.1f;

bool IsShake(const std::string& name) {
  return name == "IceCreamShakeOne" || name == "IceCreamShakeTwo" || name == "IceCreamShakeThree";
}

bool IsChoco(const std::string& name) { return name == "ChocoOne" || name == "ChocoTwo" || name == "ChocoThree"; }

}  // namespace

void Machines::Register(TypeBuilder<ShiftController>& b) {
  b.Method("IceCreamShakeMaking", [](ShiftController& s) { s.machines.IceCreamShakeMaking(); });
  b.Method("StopIceCreamShake", [](ShiftController& s) { s.machines.StopIceCreamShake(); });
  b.Method("ChocoMaking", [](ShiftController& s) { s.machines.ChocoMaking(); });
  b.Method("ItemOneOff", [](ShiftController& s, Ref<SceneObject> item) { s.machines.ItemOneOff(item); });
}

void Machines::IceCreamShakeMaking() {
  if (shift_.rules.shakeMachineBlinks) BlinkBlender();
  else FillShakeBar();
}

void Machines::BlinkBlender() {
  shift_.CancelInvoke("IceCreamShakeMaking");
  if (Image* blender = ImageOf(shift_.blenderImage.get())) blender->SetEnabled(!blender->IsEnabled());
  shift_.Invoke("IceCreamShakeMaking", kBlinkSeconds);
}

void Machines::FillShakeBar() {
  Image* bar = ImageOf(shift_.blenderImage.get());
  if (!bar) return;
  // Each serve starts one more chain of these steps and they are not
  // cancelled here, so a second chain fills the bar faster until a full bar
  // with both places taken cancels them all.
  if (bar->FillAmount() < 1) {
    bar->SetFillAmount(bar->FillAmount() + kBarStep);
    shift_.Invoke("IceCreamShakeMaking", kShakeBarStepSeconds);
    return;
  }
  if (shift_.engine().prefs.GetInt(shift_.rules.totalShakesKey) != 2) {
    ShowShake(0);
    bar->SetFillAmount(0);
    // With one place the machine rests until the shake is served.
    shift_.CancelInvoke("IceCreamShakeMaking");
    return;
  }
  if (!ShowShakeInFreePlace()) shift_.CancelInvoke("IceCreamShakeMaking");
  bar->SetFillAmount(0);
  shift_.Invoke("IceCreamShakeMaking", kShakeBarStepSeconds);
}

void Machines::StopIceCreamShake() {
  const int places = shift_.engine().prefs.GetInt(shift_.rules.totalShakesKey);
  ++shift_.total;
  if (places == 2 && shift_.total == 1) {
    shift_.Invoke("IceCreamShakeMaking", kSecondShakeBlinkSeconds);
    shift_.Invoke("StopIceCreamShake", kSecondShakeStopSeconds);
    ShowShakeInFreePlace();
  } else if (places == 2 && shift_.total == 2) {
    shift_.CancelInvoke("IceCreamShakeMaking");
    shift_.CancelInvoke("StopIceCreamShake");
    ShowShakeInFreePlace();
  } else if (places == 1) {
    ShowShake(0);
    shift_.CancelInvoke("StopIceCreamShake");
    if (Image* blender = ImageOf(shift_.blenderImage.get())) blender->SetEnabled(false);
    shift_.CancelInvoke("IceCreamShakeMaking");
  }
}

bool Machines::ShowShakeInFreePlace() {
  // The machine serves its first two places only.
  const std::span<const Ref<SceneObject>> places(shift_.iceCreamShake);
  const int place = FirstHidden(places.first(std::min<size_t>(kShakePlaces, places.size())));
  if (place < 0) return false;
  ShowShake(static_cast<size_t>(place));
  return true;
}

void Machines::ShowShake(size_t place) {
  if (place >= shift_.iceCreamShake.size()) return;
  const Ref<SceneObject>& shake = shift_.iceCreamShake[place];
  Show(shake, true);
  SetFoodCode(shake, "Drink");
}

void Machines::ChocoMaking() {
  Image* bar = ImageOf(shift_.ChipsMachine.get());
  if (!bar) return;
  SceneObject* machine = shift_.sideMachine.get();
  if (bar->FillAmount() != 1) SetPicture(machine, shift_.sideMachineClosed);
  shift_.CancelInvoke("ChocoMaking");
  if (bar->FillAmount() != 1) {
    bar->SetFillAmount(bar->FillAmount() + kBarStep);
    shift_.Invoke("ChocoMaking", kSideBarStepSeconds);
    return;
  }
  SetPicture(machine, shift_.sideMachineOpen);
  if (!shift_.chocos.empty()) Show(shift_.chocos[0], true);
  bar->SetFillAmount(0);
  Show(shift_.ChipsMachine, false);
}

void Machines::ItemOneOff(Ref<SceneObject> itemOne) {
  if (!itemOne) return;
  const std::string& name = itemOne->name;
  if (IsShake(name)) {
    shift_.Invoke("IceCreamShakeMaking", kRefillBlinkSeconds);
    if (shift_.rules.shakeMachineBlinks) shift_.Invoke("StopIceCreamShake", kRefillStopSeconds);
    --shift_.total;
    if (itemOne->ChildCount() > shift_.rules.shakeChildHidden) itemOne->GetChild(shift_.rules.shakeChildHidden)->SetActive(false);
  } else if (IsChoco(name)) {
    shift_.Invoke("ChocoMaking", kSideRestartSeconds);
    Show(shift_.ChipsMachine, true);
    if (itemOne->ChildCount() > 0) itemOne->GetChild(0)->SetActive(false);
  } else {
    ClearTraySlot(itemOne);
  }
}

void Machines::ClearTraySlot(const Ref<SceneObject>& traySlot) {
  GameManager& gm = shift_.gm();
  const int tray = TapRouter::TrayIndex(traySlot->name);
  // Only a tray slot that is shown holds anything to count off; anything
  // else served through the customer offer leaves the counters alone.
  if (tray >= 0 && Shown(traySlot)) {
    if (shift_.rules.traysTakeBuns) {
      const size_t k = static_cast<size_t>(tray);
      if (ChildShown(traySlot, "Pati") || ChildShown(traySlot, "HotDog")) --gm.currentDonutsOnTray;
      if (shift_.isBurgerPlaced[k] || shift_.isHotDogPlaced[k]) --gm.currentBorHOnTray;
      // The slot is emptied, so neither bun is on it any more.
      shift_.isBurgerPlaced[k] = false;
      shift_.isHotDogPlaced[k] = false;
    } else {
      --gm.currentDonutsOnTray;
    }
  }
  HideChildren(traySlot, shift_.rules.trayChildrenCleared);
}

}  // namespace snack
