#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Ref.h"

namespace snack {

class SceneObject;

// The scene objects and state each kitchen part works on. The shift
// controller carries them as its scene fields (set in the scene under the
// names it registers) and hands each part only the ones it needs.

// How far a burner place's food has got: its cooking bar runs down, then
// its burn bar. The bars are only the pictures of these steps.
struct BurnerSteps {
  bool burning = false;  // the food is cooked and the burn bar runs, else the cooking bar
  int taken = 0;         // steps the running bar has dropped since it was full
};

// The children of a burner place that the fryer and the dustbin use.
struct BurnerChildren {
  Ref<SceneObject> cookingBar;    // "CookingBar", the fill image of both bars
  Ref<SceneObject> cookingBarBG;  // "CookingBarBG"
  Ref<SceneObject> pati;          // burger shop: "Pati", the patty
  Ref<SceneObject> hotDog;        // burger shop: "HotDog", the sausage
  Ref<SceneObject> smoke;         // burger shop: "SmokeParticle"
};

// The pictures of a tray place.
struct TrayChildren {
  // Donut shop: the glazes and the toppings on them.
  Ref<SceneObject> chocolate;     // "Chocolate"
  Ref<SceneObject> strawberry;    // "Strawberry"
  Ref<SceneObject> sprinkles;     // "Sprinkles"
  Ref<SceneObject> marshmallows;  // "Marshmallows"
  // Burger shop: the buns, the food on them and its topping.
  Ref<SceneObject> bottom;     // "Bottom", the burger bun's lower half
  Ref<SceneObject> top;        // "Top"
  Ref<SceneObject> hotBottom;  // "HotBottom", the hot-dog bun's lower half
  Ref<SceneObject> hotTop;     // "HotTop"
  Ref<SceneObject> pati;       // "Pati"
  Ref<SceneObject> hotDog;     // "HotDog"
  Ref<SceneObject> cheese;     // "Cheese"
  Ref<SceneObject> ketchup;    // "Ketchup"
};

// An object taps are routed to (the fryer, the tray, the dustbin) with the
// tick an action there hides, and the dustbin's lid.
struct TapTarget {
  Ref<SceneObject> object;
  Ref<SceneObject> tick;  // "Tick"
  Ref<SceneObject> lid;   // the dustbin's "Cap"
};

// The burner places, the tray places and what lies on them.
struct KitchenPlaces {
  static constexpr int kPlaces = 4;
  // 0..3 for "DonutOne".."DonutFour" / "DonutTrayOne".."DonutTrayFour", else -1.
  static int BurnerIndex(const std::string& name);
  static int TrayIndex(const std::string& name);

  std::array<Ref<SceneObject>, kPlaces> burners;   // "DonutOne".."DonutFour"
  std::array<Ref<SceneObject>, kPlaces> trays;     // "DonutOnTrayOne".."Four", objects "DonutTrayOne".."Four"
  std::array<bool, kPlaces> burnedDonut{};         // "burnedDonutOne".."Four": burned food lies there
  std::array<bool, kPlaces> isBurgerPlaced{};      // burger shop: a burger bun lies on that tray place
  std::array<bool, kPlaces> isHotDogPlaced{};      // burger shop: a hot-dog bun lies on that tray place
  std::vector<Ref<SceneObject>> BackTrays;         // donut shop: extra tray pictures behind the fryer
  std::array<BurnerSteps, kPlaces> burnerSteps{};  // kept by the fryer, not set in the scene

  // Found once when the scene is loaded or the screen is made (Kitchen::FindChildren).
  std::array<BurnerChildren, kPlaces> burnerChildren;
  std::array<TrayChildren, kPlaces> trayChildren;
  std::vector<TapTarget> targets;

  // The tray place an object is (0..3), or -1.
  int TrayOf(const SceneObject* object) const;
  // The children of the tray place an object is, or none.
  const TrayChildren* TrayChildrenOf(const SceneObject* object) const;
  // The tick and the lid of an object taps are routed to, or none.
  SceneObject* TickOf(const SceneObject* target) const;
  SceneObject* LidOf(const SceneObject* target) const;
};

// The frying pictures: the two bars and the looks of the food.
struct FryingLooks {
  Sprite burnedProgressBar;
  Sprite normalProgressBar;
  Sprite burnedSprite;
  Sprite normalSprite;
  Sprite uncookedSprite;
  Sprite burnedSpriteHotDog;  // burger shop
  Sprite normalSpriteHotDog;  // burger shop
};

// The shake machine and the side machine (churros or fries).
struct MachineParts {
  Ref<SceneObject> ChipsMachine;                // the side machine's bar (a fill image)
  int32_t total = 0;                            // the shake machine's count (donut: made minus served)
  Ref<SceneObject> blenderImage;                // donut: the blinking blender picture; burger: the machine's fill bar
  std::vector<Ref<SceneObject>> iceCreamShake;  // the two shake places
  std::vector<Ref<SceneObject>> chocos;         // side-machine products; element 0 is used
  Ref<SceneObject> sideMachine;                 // "MachineChoco" (donut) / "ChipsMachineOrignal" (burger)
  Sprite sideMachineClosed;                     // "machineNormal" / "closedMachine"
  Sprite sideMachineOpen;                       // "machineOpen" / "openMachine"
  // Steps the shake bar (burger) and the side machine's bar have risen since
  // they were empty; kept by the machines, not set in the scene.
  int32_t shakeBarSteps = 0;
  int32_t sideBarSteps = 0;
};

}  // namespace snack
