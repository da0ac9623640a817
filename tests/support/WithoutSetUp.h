#pragma once

#include "engine/Engine.h"
#include "game/shift/ShiftController.h"

namespace snack::test {

// A shop controller whose start runs none of the shift's set-up, so that a
// test puts the shift in the state it needs (customers at the windows, food
// in the kitchen, labels and bars) and schedules what it wants itself.
template <class ShopController>
class WithoutSetUp : public ShopController {
 public:
  static void Describe(TypeBuilder<WithoutSetUp>& b) { b.template Base<ShopController>(); }
  void Start() override {}
};

inline void RegisterWithoutSetUp(TypeRegistry& registry) {
  registry.Register<WithoutSetUp<Gameplay>>("WithoutSetUpGameplay");
  registry.Register<WithoutSetUp<BurgerScene>>("WithoutSetUpBurgerScene");
}

}  // namespace snack::test
