#include "game/kitchen/KitchenPlaces.h"

#include "game/frame/StoredKeys.h"

namespace snack {

int32_t UsableBurners(Engine& engine, const PlaceRules& places) {
  return StoredInRange(engine, places.burnerCapacityKey, 1, kKitchenPlaces);
}

int32_t UsableTrays(Engine& engine, const PlaceRules& places) {
  return StoredInRange(engine, places.trayCapacityKey, 1, kKitchenPlaces);
}

int32_t UsableShakePlaces(Engine& engine, const MachineRules& machines) {
  return StoredInRange(engine, machines.totalShakesKey, 1, kShakePlaces);
}

}  // namespace snack
