#pragma once

#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace snack {

class SceneObject;

// What the kitchen needs of the customers at the counter: the shift behind
// the kitchen answers it.
class Counter {
 public:
  virtual ~Counter() = default;
  // The customer numbers at the windows (1 Right, 2 Middle, 3 Left; 0 an
  // empty entry), oldest first.
  virtual std::vector<int32_t> WaitingCustomers() const = 0;
  // Offers a kitchen item to the customer whose recipe a window-recipe object
  // shows; an accepted item sets the kitchen's handled flag.
  virtual void MatchTheRecipe(Ref<SceneObject> item, Ref<SceneObject> windowRecipe) = 0;
  // A cookie on a window refills that customer's patience.
  virtual void IncreaseTimeWithCookie(Ref<SceneObject> windowRecipe) = 0;
};

}  // namespace snack
