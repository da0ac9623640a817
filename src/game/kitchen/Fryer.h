#pragma once

#include <string>

#include "engine/Engine.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/KitchenParts.h"
#include "game/kitchen/KitchenRules.h"

namespace snack {

class GameManager;

// The fryer or grill with its four burner places, their cooking and burn
// bars, moving cooked food onto the tray places and emptying a tray place.
class Fryer {
 public:
  // What the fryer works on.
  struct View {
    Component& host;  // its registered methods are the cooking and burn steps
    const PlaceRules& places;
    const FryingRules& rules;
    KitchenPlaces& kitchen;
    const FryingLooks& looks;
    bool& handled;  // the tap was consumed
  };

  explicit Fryer(View view) : v_(view) {}
  // Registers the fryer's steps and tray operations on the host type;
  // `fryerOf` gives a host's fryer.
  template <class Host, class Get>
  static void Register(TypeBuilder<Host>& b, Get fryerOf);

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
  // Burger shop: cooked food onto the bun of tray place `tray` (0..3).
  void OnDonutGoesToTrayN(int tray, Ref<SceneObject> itemName);
  void SetDonutOnTrayN(int tray, Ref<SceneObject> itemName);
  // Empties a tray place that was served or thrown away: counts off the food
  // and the bun it held and hides its pictures.
  void ClearTraySlot(const Ref<SceneObject>& traySlot);
  // The burner places whose food was cooking or waiting to burn when every
  // step of the shift stopped take up their steps again; empty and burned
  // places stay as they are.
  void RestartCooking();

 private:
  // The burner place of a burner-slot object that holds food, or -1.
  int OccupiedBurner(const Ref<SceneObject>& burner) const;
  bool AllBurned() const;
  // Stops both steps of a burner place and takes the food off it.
  void ClearBurner(int slot);
  const BurnerChildren& Children(int slot) const;
  // The picture that shows the food's look: the slot itself (donut) or its "Pati" child (burger).
  SceneObject* FoodLook(int slot) const;
  GameManager& gm() const;

  View v_;
};

template <class Host, class Get>
void Fryer::Register(TypeBuilder<Host>& b, Get fryerOf) {
  for (int i = 0; i < KitchenPlaces::kPlaces; ++i) {
    const std::string word = kNumberWords[static_cast<size_t>(i)];
    b.Method(CookingStepName(i), [fryerOf, i](Host& h) { fryerOf(h).CookingStep(i); });
    b.Method(BurnStepName(i), [fryerOf, i](Host& h) { fryerOf(h).BurnStep(i); });
    b.Method("OnDonutGoesToTray" + word,
             [fryerOf, i](Host& h, Ref<SceneObject> item) { fryerOf(h).OnDonutGoesToTrayN(i, item); });
    b.Method("SetDonutOnTray" + word,
             [fryerOf, i](Host& h, Ref<SceneObject> item) { fryerOf(h).SetDonutOnTrayN(i, item); });
  }
  b.Method("OnDonutGoesToTray", [fryerOf](Host& h, Ref<SceneObject> item) { fryerOf(h).OnDonutGoesToTray(item); });
  b.Method("SetDonutOnTray", [fryerOf](Host& h, Ref<SceneObject> item) { fryerOf(h).SetDonutOnTray(item); });
}

}  // namespace snack
