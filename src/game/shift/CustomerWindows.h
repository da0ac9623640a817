#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// Customers at the three counter windows: arrivals, characters and their eye blinks,
// patience countdowns, leaving and refilling, and the end of the shift once
// everyone has come and gone.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class CustomerWindows {
 public:
  explicit CustomerWindows(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void RandomCustomerSelector();
  void CustomerAppearenceAfterInterval();   // Middle window
  void CustomerAppearenceAfterInterval2();  // Left window
  // window: 0 Right, 1 Middle, 2 Left.
  void AssignCustomer(int window);
  void CustomerProgressBar(int window);
  void ResetCustomer(Ref<SceneObject> customer);
  void CallRandomCustomer(int window);
  // character: 0..5 (One..Six).
  void EyesBlink(int window, int character);

 private:
  ShiftController& shift_;
};

}  // namespace snack
