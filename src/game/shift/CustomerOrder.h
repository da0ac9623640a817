#pragma once

#include <vector>

#include "engine/Engine.h"

namespace snack {

// The customers at the windows in the order they arrived, by customer number
// (1 Right, 2 Middle, 3 Left; 0 an empty entry). Serving offers an item to
// them oldest first. The slots' walk-in and walk-out tweens keep the list
// (scene listeners call addCustomer and DoneCustomer). Registered as
// "customerOrder".
class CustomerOrder : public Component {
 public:
  static void Describe(TypeBuilder<CustomerOrder>& b);

  // The order list that started last in this engine, or none.
  static CustomerOrder* Instance(Engine& engine);

  std::vector<int32_t> Order{0, 0, 0};
  int32_t counter = 0;  // entries in use

  void Start() override;
  void OnDestroy() override;

  void addCustomer(int cusId);
  // Removes the customer and closes the gap; an absent number removes the
  // first entry, as the walk-out of a slot that never checked in would.
  void DoneCustomer(int cusId);
};

}  // namespace snack
