#pragma once

namespace snack {

class Engine;

// Registers the engine's built-in components (pictures, text, buttons,
// tweens, animators, sound sources, camera, triggers) and hooks the systems
// that serve them into the frame (see FrameHooks). Every engine calls it
// once, from its constructor; it is defined with those components in
// engine/ui, so the core names none of them.
void InstallBuiltIns(Engine& engine);

}  // namespace snack
