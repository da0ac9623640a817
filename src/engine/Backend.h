#pragma once

#include <string>

#include "engine/Time.h"

namespace snack {

class Engine;

// Where the game runs: a window with sound and a mouse, or nothing at all
// (tests, tools). The seam between the engine and the machine, beside
// AudioDevice and Platform: a backend (src/backends) depends on the engine
// only, and the app picks one and runs the same main loop over any of them.
class Backend {
 public:
  virtual ~Backend() = default;

  // Hooks sound (and, on a desktop, the browser) into a fresh engine before
  // the first scene loads. False, with the reason, when the backend cannot
  // run here (no display). The backend must outlive the engine: sound
  // sources keep their voices until they are destroyed.
  virtual bool Open(Engine& engine, std::string* error) = 0;
  // Queues the input that arrived since the last frame. False once the
  // player has asked to close the window: the backend only reports it, and
  // the app ends the run and saves.
  virtual bool PollEvents(Engine& engine) = 0;
  // The real time the next frame covers. A desktop waits for the display
  // and measures; headless it is exactly 1/60 s and returns at once.
  virtual Ticks NextFrameDelta() = 0;
  // Shows the frame that just ran.
  virtual void Present(const Engine& engine) = 0;
  // Shows why the game cannot go on where a player who started it from the
  // desktop menu sees it, and returns once they have read it (a message
  // box). May come before Open, or after it failed. A backend with no screen
  // shows nothing.
  virtual void ShowError(const std::string& message) { (void)message; }
  // Stops what the backend's own threads write to disk (a file being
  // written is finished first), so the process may end at once, without
  // closing devices or freeing what it holds: the system does that faster.
  virtual void StopWriting() {}
};

}  // namespace snack
