#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// Routes a pair of tapped kitchen objects to a kitchen action through the
// running shop's routing table.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class TapRouter {
 public:
  explicit TapRouter(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  void TickBasedNaviagtion(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  // The name when it is in the set, else empty.
  static std::string GetNameOfDonut(const std::string& name);
  static std::string GetNameOfDonutOnTray(const std::string& name);

 private:
  ShiftController& shift_;
};

}  // namespace snack
