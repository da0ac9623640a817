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

// The burner places, the tray places and what lies on them.
struct KitchenPlaces {
  static constexpr int kPlaces = 4;
  // 0..3 for "DonutOne".."DonutFour" / "DonutTrayOne".."DonutTrayFour", else -1.
  static int BurnerIndex(const std::string& name);
  static int TrayIndex(const std::string& name);

  std::array<Ref<SceneObject>, kPlaces> burners;  // "DonutOne".."DonutFour"
  std::array<Ref<SceneObject>, kPlaces> trays;    // "DonutOnTrayOne".."Four", objects "DonutTrayOne".."Four"
  std::array<bool, kPlaces> burnedDonut{};        // "burnedDonutOne".."Four": burned food lies there
  std::array<bool, kPlaces> isBurgerPlaced{};     // burger shop: a burger bun lies on that tray place
  std::array<bool, kPlaces> isHotDogPlaced{};     // burger shop: a hot-dog bun lies on that tray place
  std::vector<Ref<SceneObject>> BackTrays;        // donut shop: extra tray pictures behind the fryer
  std::array<BurnerSteps, kPlaces> burnerSteps{};  // kept by the fryer, not set in the scene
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
  Ref<SceneObject> ChipsMachine;  // the side machine's bar (a fill image)
  int32_t total = 0;              // the shake machine's count (donut: made minus served)
  Ref<SceneObject> blenderImage;  // donut: the blinking blender picture; burger: the machine's fill bar
  std::vector<Ref<SceneObject>> iceCreamShake;  // the two shake places
  std::vector<Ref<SceneObject>> chocos;         // side-machine products; element 0 is used
  Ref<SceneObject> sideMachine;  // "MachineChoco" (donut) / "ChipsMachineOrignal" (burger)
  Sprite sideMachineClosed;      // "machineNormal" / "closedMachine"
  Sprite sideMachineOpen;        // "machineOpen" / "openMachine"
};

}  // namespace snack
