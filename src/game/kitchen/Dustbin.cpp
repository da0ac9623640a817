#include "game/kitchen/Dustbin.h"

#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/TweenPosition.h"
#include "game/frame/SceneHelpers.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

// The lid stays open 1 s, the bin shakes 1 s, the lid takes 1 s to close.
constexpr float kLidStageSeconds = 1;

TweenPosition* LidTween(const Ref<SceneObject>& bin) {
  SceneObject* cap = Child(bin, "Cap");
  return cap ? cap->GetComponent<TweenPosition>() : nullptr;
}

}  // namespace

void Dustbin::Register(TypeBuilder<ShiftController>& b) {
  b.Method("PlayAnim_CloseDustbin",
           [](ShiftController& s, Ref<SceneObject> bin) { s.StartRoutine(s.dustbin.PlayAnim_CloseDustbin(bin)); });
}

void Dustbin::IntoTheDustbin(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  if (!itemOne || !itemTwo) return;
  if (TapRouter::TrayIndex(itemOne->name) >= 0) {
    ThrowAwayTraySlot(itemOne, itemTwo);
    return;
  }
  const int slot = TapRouter::BurnerIndex(itemOne->name);
  if (slot < 0 || !shift_.burnedDonut[static_cast<size_t>(slot)]) return;
  ThrowAwayBurned(slot, itemOne);
  ShowChild(itemTwo, "Tick", false);
  shift_.gm().tickCount = 0;
  Open(itemTwo);
}

void Dustbin::ThrowAwayTraySlot(const Ref<SceneObject>& traySlot, const Ref<SceneObject>& bin) {
  // An empty slot (armed earlier, emptied since) has nothing to throw away
  // and nothing to count off.
  if (!Shown(traySlot)) return;
  shift_.machines.ClearTraySlot(traySlot);
  Open(bin);
  traySlot->SetActive(false);
  ShowChild(bin, "Tick", false);
  shift_.gm().tickCount = 0;
}

void Dustbin::ThrowAwayBurned(int slot, const Ref<SceneObject>& burner) {
  shift_.burnedDonut[static_cast<size_t>(slot)] = false;
  --shift_.gm().currentDonutsOnBurner;
  burner->SetActive(false);
  if (!shift_.rules.foodLooksOnChild) {
    SetPicture(burner.get(), shift_.normalSprite);
    return;
  }
  SceneObject* food = nullptr;
  if (ChildShown(burner, "Pati")) {
    food = Child(burner, "Pati");
    SetPicture(food, shift_.normalSprite);
  } else if (ChildShown(burner, "HotDog")) {
    food = Child(burner, "HotDog");
    SetPicture(food, shift_.normalSpriteHotDog);
  }
  if (!food) return;
  food->SetActive(false);
  if (shift_.rules.burnerSmoke) ShowChild(burner, "SmokeParticle", false);
}

void Dustbin::Open(const Ref<SceneObject>& bin) {
  SetTappable(bin, false);
  if (TweenPosition* lid = LidTween(bin)) lid->PlayForward();
  shift_.StartRoutine(PlayAnim_CloseDustbin(bin));
}

Routine Dustbin::PlayAnim_CloseDustbin(Ref<SceneObject> itemTwo) {
  co_await WaitSeconds(kLidStageSeconds);
  if (Ref<SpriteAnimator> anim = shift_.dustbinAnim) {
    anim->Restart();
    anim->SetEnabled(true);
  }
  co_await WaitSeconds(kLidStageSeconds);
  if (TweenPosition* lid = LidTween(itemTwo)) lid->PlayReverse();
  co_await WaitSeconds(kLidStageSeconds);
  SetTappable(itemTwo, true);
  if (Ref<SpriteAnimator> anim = shift_.dustbinAnim) anim->SetEnabled(false);
}

}  // namespace snack
