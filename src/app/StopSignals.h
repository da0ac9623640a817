#pragma once

#include <span>
#include <string>

namespace snack {

// A signal that stops the game in good order.
struct StopSignal {
  int number = 0;
  const char* name = nullptr;  // "SIGHUP"
  const char* sent = nullptr;  // when it usually comes: "the terminal closed"
};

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
  // Every signal Install handles, for --help and the manual page.
  static std::span<const StopSignal> Handled();
  // Their names as a list: "SIGINT, SIGTERM or SIGHUP".
  static std::string Names();
};

}  // namespace snack
