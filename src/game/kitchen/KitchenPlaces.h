#pragma once

#include <cstdint>

#include "game/kitchen/KitchenRules.h"

namespace snack {

class Engine;

// Every kitchen has four burner places, four tray places and two shake
// places; the upgrades decide how many of them the player may use.
inline constexpr int32_t kKitchenPlaces = 4;
inline constexpr int32_t kShakePlaces = 2;

// How many places the player may use: the stored counts, held to the
// places the kitchen has (and at least one, so a shift can be played).
int32_t UsableBurners(Engine& engine, const PlaceRules& places);
int32_t UsableTrays(Engine& engine, const PlaceRules& places);
int32_t UsableShakePlaces(Engine& engine, const MachineRules& machines);

}  // namespace snack
