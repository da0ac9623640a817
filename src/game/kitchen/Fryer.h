#pragma once

#include <string>

#include "engine/Engine.h"

namespace snack {

class ShiftController;

// The fryer or grill with its four burner places, their cooking and burn
// bars, and moving cooked food onto the tray.
// A part of the shift controller: its operations are registered on the
// controller under the names that scheduled calls and scene controls use.
class Fryer {
 public:
  explicit Fryer(ShiftController& shift) : shift_(shift) {}
  static void Register(TypeBuilder<ShiftController>& b);

  // Scheduled-call names of a burner place's two steps (slot 0..3).
  static std::string CookingStepName(int slot);  // "CookingBarDonutOne" ...
  static std::string BurnStepName(int slot);     // "CookingBurnedBarDonutOne" ...

  // Donut shop: itemOne is unused; burger shop: the raw supply tapped.
  void OnDonutStageOne(Ref<SceneObject> itemOne, Ref<SceneObject> Burner);
  // slot: 0..3 (One..Four).
  void CookingStep(int slot);
  void BurnStep(int slot);
  void OnDonutGoesToTray(Ref<SceneObject> itemName);
  void SetDonutOnTray(Ref<SceneObject> itemName);
  void BurgerToPlate(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  // Burger shop: cooked food onto the bun of tray slot `tray` (0..3).
  void OnDonutGoesToTrayN(int tray, Ref<SceneObject> itemName);
  void SetDonutOnTrayN(int tray, Ref<SceneObject> itemName);

 private:
  // The burner place of a burner-slot object that holds food, or -1.
  int OccupiedBurner(const Ref<SceneObject>& burner) const;
  bool AllBurned() const;
  // Stops both steps of a burner place and takes the food off it.
  void ClearBurner(int slot);
  // The picture that shows the food's look: the slot itself (donut) or its "Pati" child (burger).
  SceneObject* FoodLook(int slot) const;

  ShiftController& shift_;
};

}  // namespace snack
