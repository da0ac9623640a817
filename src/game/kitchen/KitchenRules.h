#pragma once

#include "engine/Ref.h"
#include "game/frame/Shop.h"
#include "game/kitchen/KitchenParts.h"

namespace snack {

// What differs between the two shops' kitchens, by subject. The shop's rows
// are in ShopRules.cpp, beside the rest of what differs between the shops.

// The burner and tray places.
struct PlaceRules {
  const char* burnerCapacityKey = nullptr;  // stored count of usable burner places
  const char* trayCapacityKey = nullptr;    // stored count of usable tray places
  bool showsBackTrays = false;              // extra tray pictures behind the fryer follow the burner places
  bool traysTakeBuns = false;               // food goes onto a bun the player put on a tray place
  int trayChildrenCleared = 0;              // pictures hidden when a tray place is served or emptied
};

// The fryer or grill.
struct FryingRules {
  bool showsSmallBurnerParticles = false;  // the fryer's small flames show from set-up on
  bool foodLooksOnChild = false;           // a burner place shows its food in its "Pati" or "HotDog" child
  bool supplyChoosesFood = false;          // the raw supply tapped picks the "Pati" or "HotDog" child
  bool burnerSmoke = false;                // a "SmokeParticle" child shows while food cooks
  bool cookedLookBeforeSubtract = false;   // a cooking step checks the cooked look before its bar drops
  float cookedLookThreshold[4] = {};       // bar level below which burner place One..Four looks cooked
  // Game seconds before a bar's first step, and between the cooking and the
  // burning bar's steps. A bar takes 51 steps and the call after the last one
  // ends it, so food put on at 0 is cooked at 0.1 + 51 x 0.1 = 5.2 s and burned
  // at 5.2 + 0.1 + 51 x 0.2 = 15.5 s.
  float firstStepSeconds = 0;
  float cookingStepSeconds = 0;
  float burnStepSeconds = 0;
};

// The shake machine.
struct MachineRules {
  const char* totalShakesKey = nullptr;  // stored count of shake places (1 or 2)
  bool shakeMachineBlinks = false;       // a blender that blinks until a stop call, instead of a filling bar
  int shakeChildHidden = 0;              // the child of a served shake that is hidden
  // Game seconds of the machines' steps (see Machines.cpp for how they chain).
  float firstShakeSeconds = 0;        // set-up: the first shake is under way this long after
  float firstShakeStopSeconds = 0;    // and (a blinking blender) ready this long after set-up
  float blinkSeconds = 0;             // a blinking blender changes its light this often
  float shakeBarStepSeconds = 0;      // a filling shake bar rises one step this often
  float secondShakeBlinkSeconds = 0;  // with two places, the blender blinks again this long after the first shake
  float secondShakeStopSeconds = 0;   // and the second shake is ready this long after the first
  float refillBlinkSeconds = 0;       // after a shake is served the machine starts again this long later
  float refillStopSeconds = 0;        // and (a blinking blender) the shake is ready this long after the serve
  float shakeRestartSeconds = 0;      // an extra customer finds the shake machine going this long after
  float sideBarStepSeconds = 0;       // the side machine's bar rises one step this often (51 steps: 5.1 s)
  float sideRestartSeconds = 0;       // the side machine starts again this long after set-up or a serve
};

// Tapping toppings and offering items.
struct TapRules {
  bool toppingsSetHandled = false;  // a topping consumes the tap
  // The tray-place search for a second topping: [0] when the tapped item is
  // marked isSprinkles, [1] otherwise; the picture that must show and the
  // topping that must not.
  Ref<SceneObject> TrayChildren::*toppingSearch[2][2] = {};
  bool offerDisarmsDustbin = false;  // an accepted customer offer also disarms the dustbin at once
};

struct KitchenRules {
  Shop shop = Shop::Donut;  // whose routing table the taps go through
  PlaceRules places;
  FryingRules frying;
  MachineRules machines;
  TapRules taps;
};

}  // namespace snack
