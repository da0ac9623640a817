#pragma once

#include <string>

#include "engine/Time.h"

namespace snack {

class Engine;

// Where the game runs: a window with sound and a mouse, or nothing at all
// (tests, tools). The app's main loop is the same for every backend; only
// these few steps differ.
class Backend {
 public:
  virtual ~Backend() = default;

  // Hooks sound (and, on a desktop, the browser) into a fresh engine before
  // the first scene loads. False, with the reason, when the backend cannot
  // run here (no display). The backend must outlive the engine: sound
  // sources keep their voices until they are destroyed.
  virtual bool Open(Engine& engine, std::string* error) = 0;
  // Queues the input that arrived since the last frame; false once the
  // player has closed the window.
  virtual bool PollEvents(Engine& engine) = 0;
  // The real time the next frame covers. A desktop waits for the display
  // and measures; headless it is exactly 1/60 s and returns at once.
  virtual Ticks NextFrameDelta() = 0;
  // Shows the frame that just ran.
  virtual void Present(const Engine& engine) = 0;
};

}  // namespace snack
