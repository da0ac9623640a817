#include "game/kitchen/Machines.h"

#include <algorithm>
#include <span>

#include "engine/ui/Image.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/Fryer.h"
#include "game/kitchen/KitchenBars.h"
#include "game/kitchen/KitchenPlaces.h"
#include "game/kitchen/MyRecipe.h"

namespace snack {

namespace {

bool IsShake(const std::string& name) {
  return name == "IceCreamShakeOne" || name == "IceCreamShakeTwo" || name == "IceCreamShakeThree";
}

bool IsChoco(const std::string& name) { return name == "ChocoOne" || name == "ChocoTwo" || name == "ChocoThree"; }

}  // namespace

void Machines::Start() {
  v_.host.Invoke("IceCreamShakeMaking", v_.rules.firstShakeSeconds);
  if (v_.rules.shakeMachineBlinks) v_.host.Invoke("StopIceCreamShake", v_.rules.firstShakeStopSeconds);
  v_.host.Invoke("ChocoMaking", v_.rules.sideRestartSeconds);
}

void Machines::Restart() {
  v_.host.Invoke("IceCreamShakeMaking", v_.rules.shakeRestartSeconds);
  v_.host.Invoke("ChocoMaking", v_.rules.sideRestartSeconds);
}

void Machines::IceCreamShakeMaking() {
  if (v_.rules.shakeMachineBlinks)
    BlinkBlender();
  else
    FillShakeBar();
}

void Machines::BlinkBlender() {
  v_.host.CancelInvoke("IceCreamShakeMaking");
  if (Image* blender = ImageOf(v_.parts.blenderImage.get())) blender->SetEnabled(!blender->IsEnabled());
  v_.host.Invoke("IceCreamShakeMaking", v_.rules.blinkSeconds);
}

void Machines::FillShakeBar() {
  Image* bar = ImageOf(v_.parts.blenderImage.get());
  if (!bar) return;
  // Each serve starts one more chain of these steps and they are not
  // cancelled here, so a second chain fills the bar faster until a full bar
  // with both places taken cancels them all.
  if (v_.parts.shakeBarSteps < kBarSteps) {
    bar->SetFillAmount(static_cast<float>(++v_.parts.shakeBarSteps) * kBarStep);
    v_.host.Invoke("IceCreamShakeMaking", v_.rules.shakeBarStepSeconds);
    return;
  }
  v_.parts.shakeBarSteps = 0;
  if (UsableShakePlaces(v_.host.engine(), v_.rules) != 2) {
    ShowShake(0);
    bar->SetFillAmount(0);
    // With one place the machine rests until the shake is served.
    v_.host.CancelInvoke("IceCreamShakeMaking");
    return;
  }
  if (!ShowShakeInFreePlace()) v_.host.CancelInvoke("IceCreamShakeMaking");
  bar->SetFillAmount(0);
  v_.host.Invoke("IceCreamShakeMaking", v_.rules.shakeBarStepSeconds);
}

void Machines::StopIceCreamShake() {
  const int places = UsableShakePlaces(v_.host.engine(), v_.rules);
  ++v_.parts.total;
  if (places == 2 && v_.parts.total == 1) {
    v_.host.Invoke("IceCreamShakeMaking", v_.rules.secondShakeBlinkSeconds);
    v_.host.Invoke("StopIceCreamShake", v_.rules.secondShakeStopSeconds);
    ShowShakeInFreePlace();
  } else if (places == 2 && v_.parts.total == 2) {
    v_.host.CancelInvoke("IceCreamShakeMaking");
    v_.host.CancelInvoke("StopIceCreamShake");
    ShowShakeInFreePlace();
  } else if (places == 1) {
    ShowShake(0);
    v_.host.CancelInvoke("StopIceCreamShake");
    if (Image* blender = ImageOf(v_.parts.blenderImage.get())) blender->SetEnabled(false);
    v_.host.CancelInvoke("IceCreamShakeMaking");
  }
}

bool Machines::ShowShakeInFreePlace() {
  // The machine serves its first two places only.
  const std::span<const Ref<SceneObject>> places(v_.parts.iceCreamShake);
  const int place = FirstHidden(places.first(std::min<size_t>(static_cast<size_t>(kShakePlaces), places.size())));
  if (place < 0) return false;
  ShowShake(static_cast<size_t>(place));
  return true;
}

void Machines::ShowShake(size_t place) {
  if (place >= v_.parts.iceCreamShake.size()) return;
  const Ref<SceneObject>& shake = v_.parts.iceCreamShake[place];
  Show(shake, true);
  SetFoodCode(shake, "Drink");
}

void Machines::ChocoMaking() {
  Image* bar = ImageOf(v_.parts.ChipsMachine.get());
  if (!bar) return;
  SceneObject* machine = v_.parts.sideMachine.get();
  v_.host.CancelInvoke("ChocoMaking");
  if (v_.parts.sideBarSteps < kBarSteps) {
    SetPicture(machine, v_.parts.sideMachineClosed);
    bar->SetFillAmount(static_cast<float>(++v_.parts.sideBarSteps) * kBarStep);
    v_.host.Invoke("ChocoMaking", v_.rules.sideBarStepSeconds);
    return;
  }
  SetPicture(machine, v_.parts.sideMachineOpen);
  if (!v_.parts.chocos.empty()) Show(v_.parts.chocos[0], true);
  v_.parts.sideBarSteps = 0;
  bar->SetFillAmount(0);
  Show(v_.parts.ChipsMachine, false);
}

void Machines::ItemOneOff(Ref<SceneObject> itemOne) {
  if (!itemOne) return;
  const std::string& name = itemOne->name;
  if (IsShake(name)) {
    v_.host.Invoke("IceCreamShakeMaking", v_.rules.refillBlinkSeconds);
    if (v_.rules.shakeMachineBlinks) v_.host.Invoke("StopIceCreamShake", v_.rules.refillStopSeconds);
    --v_.parts.total;
    if (itemOne->ChildCount() > v_.rules.shakeChildHidden)
      itemOne->GetChild(v_.rules.shakeChildHidden)->SetActive(false);
  } else if (IsChoco(name)) {
    v_.host.Invoke("ChocoMaking", v_.rules.sideRestartSeconds);
    Show(v_.parts.ChipsMachine, true);
    if (itemOne->ChildCount() > 0) itemOne->GetChild(0)->SetActive(false);
  } else {
    v_.fryer.ClearTraySlot(itemOne);
  }
}

}  // namespace snack
