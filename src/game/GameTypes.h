#pragma once

namespace snack {

class Engine;
class TypeRegistry;

// Registers every component type of the game with the engine's registry.
void RegisterGameTypes(TypeRegistry& registry);
// What the game hooks into an engine besides its types, once, before the
// first scene: the note the settings keys put on screen.
void InstallGameHooks(Engine& engine);

}  // namespace snack
