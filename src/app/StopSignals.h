#pragma once

namespace snack {

// SIGINT, SIGTERM and SIGHUP (the terminal closed) ask the game to stop in
// good order (the preferences saved, exit status 0) instead of killing it
// mid-write. The handler raises a flag, which the main loop and the
// driver's reading look at, and puts /dev/null on stdin so the driver's
// reading ends even when the signal came just before it began to wait.
class StopSignals {
 public:
  // Also lets a blocked read of stdin return, so --drive notices at once,
  // and ignores SIGPIPE so a tool that goes away ends the run orderly.
  static void Install();
  static bool Raised();
};

}  // namespace snack
