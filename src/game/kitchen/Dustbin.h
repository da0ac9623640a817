#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/kitchen/KitchenParts.h"
#include "game/kitchen/KitchenRules.h"

namespace snack {

class Fryer;
class SpriteAnimator;
class TweenPosition;

// The dustbin: tray items of any kind and burned food, behind a lid that
// opens and closes over three seconds.
class Dustbin {
 public:
  // What the dustbin works on, and the fryer that empties tray places.
  struct View {
    Component& host;  // runs the lid's routine
    const FryingRules& frying;
    KitchenPlaces& kitchen;
    const FryingLooks& looks;
    Ref<SpriteAnimator>& dustbinAnim;  // the bin's shake
    Fryer& fryer;
  };

  explicit Dustbin(View view) : v_(view) {}
  // Registers the lid's routine on the host type; `dustbinOf` gives a host's dustbin.
  template <class Host, class Get>
  static void Register(TypeBuilder<Host>& b, Get dustbinOf);

  void IntoTheDustbin(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  // The lid closes over 3 s after an item went in; the dustbin takes no
  // taps until it has.
  Routine PlayAnim_CloseDustbin(Ref<SceneObject> itemTwo);

 private:
  void ThrowAwayTraySlot(const Ref<SceneObject>& traySlot, const Ref<SceneObject>& bin);
  void ThrowAwayBurned(int slot, const Ref<SceneObject>& burner);
  void Open(const Ref<SceneObject>& bin);
  // The slide of the bin's lid ("Cap"), or none.
  TweenPosition* LidTween(const Ref<SceneObject>& bin) const;

  View v_;
};

template <class Host, class Get>
void Dustbin::Register(TypeBuilder<Host>& b, Get dustbinOf) {
  b.Method("PlayAnim_CloseDustbin",
           [dustbinOf](Host& h, Ref<SceneObject> bin) { h.StartRoutine(dustbinOf(h).PlayAnim_CloseDustbin(bin)); });
}

}  // namespace snack
