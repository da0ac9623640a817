#pragma once

namespace snack {

// SIGINT and SIGTERM ask the game to stop in good order (the preferences
// saved, exit status 0) instead of killing it mid-write. The handler only
// raises a flag; the main loop and the driver's reading look at it.
class StopSignals {
 public:
  // Also lets a blocked read of stdin return, so --drive notices at once,
  // and ignores SIGPIPE so a tool that goes away ends the run orderly.
  static void Install();
  static bool Raised();
};

}  // namespace snack
