#pragma once

#include "engine/Engine.h"

namespace snack {

// Flips a customer slot left-right on every frame of its walk-out (its second
// position tween), which makes the leaving customer waddle.
class CustomerReverse : public Component {
 public:
  static void Describe(TypeBuilder<CustomerReverse>& b);

  void Update() override;
};

}  // namespace snack
