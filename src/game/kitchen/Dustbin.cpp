#include "game/kitchen/Dustbin.h"

#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/TweenPosition.h"
#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/Fryer.h"

namespace snack {

namespace {

// The lid stays open 1 s, the bin shakes 1 s, the lid takes 1 s to close.
constexpr float kLidStageSeconds = 1;

TweenPosition* LidTween(const Ref<SceneObject>& bin) {
  SceneObject* cap = Child(bin, "Cap");
  return cap ? cap->GetComponent<TweenPosition>() : nullptr;
}

}  // namespace

void Dustbin::IntoTheDustbin(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  if (!itemOne || !itemTwo) return;
  if (KitchenPlaces::TrayIndex(itemOne->name) >= 0) {
    ThrowAwayTraySlot(itemOne, itemTwo);
    return;
  }
  const int slot = KitchenPlaces::BurnerIndex(itemOne->name);
  if (slot < 0 || !v_.kitchen.burnedDonut[static_cast<size_t>(slot)]) return;
  ThrowAwayBurned(slot, itemOne);
  ShowChild(itemTwo, "Tick", false);
  GameManager::Running(v_.host.engine()).tickCount = 0;
  Open(itemTwo);
}

void Dustbin::ThrowAwayTraySlot(const Ref<SceneObject>& traySlot, const Ref<SceneObject>& bin) {
  // An empty slot (armed earlier, emptied since) has nothing to throw away
  // and nothing to count off.
  if (!Shown(traySlot)) return;
  v_.fryer.ClearTraySlot(traySlot);
  Open(bin);
  traySlot->SetActive(false);
  ShowChild(bin, "Tick", false);
  GameManager::Running(v_.host.engine()).tickCount = 0;
}

void Dustbin::ThrowAwayBurned(int slot, const Ref<SceneObject>& burner) {
  v_.kitchen.burnedDonut[static_cast<size_t>(slot)] = false;
  --GameManager::Running(v_.host.engine()).currentDonutsOnBurner;
  burner->SetActive(false);
  if (!v_.frying.foodLooksOnChild) {
    SetPicture(burner.get(), v_.looks.normalSprite);
    return;
  }
  SceneObject* food = nullptr;
  if (ChildShown(burner, "Pati")) {
    food = Child(burner, "Pati");
    SetPicture(food, v_.looks.normalSprite);
  } else if (ChildShown(burner, "HotDog")) {
    food = Child(burner, "HotDog");
    SetPicture(food, v_.looks.normalSpriteHotDog);
  }
  if (!food) return;
  food->SetActive(false);
  if (v_.frying.burnerSmoke) ShowChild(burner, "SmokeParticle", false);
}

void Dustbin::Open(const Ref<SceneObject>& bin) {
  SetTappable(bin, false);
  if (TweenPosition* lid = LidTween(bin)) lid->PlayForward();
  v_.host.StartRoutine(PlayAnim_CloseDustbin(bin));
}

Routine Dustbin::PlayAnim_CloseDustbin(Ref<SceneObject> itemTwo) {
  co_await WaitSeconds(kLidStageSeconds);
  if (Ref<SpriteAnimator> anim = v_.dustbinAnim) {
    anim->Restart();
    anim->SetEnabled(true);
  }
  co_await WaitSeconds(kLidStageSeconds);
  if (TweenPosition* lid = LidTween(itemTwo)) lid->PlayReverse();
  co_await WaitSeconds(kLidStageSeconds);
  SetTappable(itemTwo, true);
  if (Ref<SpriteAnimator> anim = v_.dustbinAnim) anim->SetEnabled(false);
}

}  // namespace snack
