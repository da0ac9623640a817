/*
 * Negates the object's x scale on each frame while its second TweenPosition is enabled; with fewer
 * than two it does nothing.
 */
#include "game/shift/CustomerReverse.h"

#include "engine/ui/TweenPosition.h"

namespace snack {

void CustomerReverse::Describe(TypeBuilder<CustomerReverse>& b) { b.Base<Component>(); }

void CustomerReverse::Update() {
  auto tweens = Owner().GetComponents<TweenPosition>();
  if (tweens.size() < 2 || !tweens[1]->IsEnabled()) return;
  Owner().localScale.x = -Owner().localScale.x;
}

}  // namespace snack
