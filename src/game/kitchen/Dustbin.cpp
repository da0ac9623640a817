/*
 * Throws away a tray item or a piece of burned food and plays the lid and shake. IntoTheDustbin
 * tells the two apart by the object's name; each path updates the kitchen's counters and flags,
 * hides the place so that it is free again, clears the bin's tick and calls Open. Open blocks taps
 * and starts a routine that allows them again at its end.
 */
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

}  // namespace

void Dustbin::IntoTheDustbin(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  if (!itemOne || !itemTwo) return;
  if (KitchenPlaces::TrayIndex(itemOne->name) >= 0) {
    ThrowAwayTraySlot(itemOne, itemTwo);
    return;
  }
  const int slot = KitchenPlaces::BurnerIndex(itemOne->name);
  // Food that is still cooking, or cooked but not burned, is refused and stays on its burner.
  if (slot < 0 || !v_.kitchen.burnedDonut[static_cast<size_t>(slot)]) return;
  ThrowAwayBurned(slot, itemOne);
  Show(v_.kitchen.TickOf(itemTwo.get()), false);
  GameManager::Running(v_.host.engine()).tickCount = 0;
  Open(itemTwo);
}

void Dustbin::ThrowAwayTraySlot(const Ref<SceneObject>& traySlot, const Ref<SceneObject>& bin) {
  // An empty slot (armed earlier, emptied since) has nothing to throw away
  // and nothing to count off.
  if (!Shown(traySlot)) return;
  // This has to come before the slot is hidden, because ClearTraySlot counts off only a slot that
  // is shown.
  v_.fryer.ClearTraySlot(traySlot);
  Open(bin);
  traySlot->SetActive(false);
  Show(v_.kitchen.TickOf(bin.get()), false);
  GameManager::Running(v_.host.engine()).tickCount = 0;
}

void Dustbin::ThrowAwayBurned(int slot, const Ref<SceneObject>& burner) {
  v_.kitchen.burnedDonut[static_cast<size_t>(slot)] = false;
  --GameManager::Running(v_.host.engine()).currentDonutsOnBurner;
  // Hiding the burner is what frees it: the fryer puts new food on the first hidden place.
  burner->SetActive(false);
  if (!v_.frying.foodLooksOnChild) {
    SetPicture(burner.get(), v_.looks.normalSprite);
    return;
  }
  const BurnerChildren& c = v_.kitchen.burnerChildren[static_cast<size_t>(slot)];
  SceneObject* food = nullptr;
  if (Shown(c.pati)) {
    food = c.pati.get();
    SetPicture(food, v_.looks.normalSprite);
  } else if (Shown(c.hotDog)) {
    food = c.hotDog.get();
    SetPicture(food, v_.looks.normalSpriteHotDog);
  }
  if (!food) return;
  // The food child is hidden too; otherwise a sausage put here after a patty would show both.
  food->SetActive(false);
  if (v_.frying.burnerSmoke) Show(c.smoke, false);
}

TweenPosition* Dustbin::LidTween(const Ref<SceneObject>& bin) const {
  SceneObject* lid = v_.kitchen.LidOf(bin.get());
  return lid ? lid->GetComponent<TweenPosition>() : nullptr;
}

void Dustbin::Open(const Ref<SceneObject>& bin) {
  // Taps stay off until the routine ends, so a second item cannot start an overlapping run of the
  // lid.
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
  // The lid is looked up again after the waits instead of keeping a raw pointer across them.
  if (TweenPosition* lid = LidTween(itemTwo)) lid->PlayReverse();
  co_await WaitSeconds(kLidStageSeconds);
  SetTappable(itemTwo, true);
  if (Ref<SpriteAnimator> anim = v_.dustbinAnim) anim->SetEnabled(false);
}

}  // namespace snack
