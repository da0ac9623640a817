#pragma once

namespace snack {

class TypeRegistry;

// Registers every component type of the game with the engine's registry.
void RegisterGameTypes(TypeRegistry& registry);

}  // namespace snack
