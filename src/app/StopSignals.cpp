#include "app/StopSignals.h"

#include <csignal>

namespace snack {

namespace {

volatile std::sig_atomic_t stopRaised = 0;

void OnStopSignal(int) { stopRaised = 1; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting on stdin returns with EINTR.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignals::Raised() { return stopRaised != 0; }

}  // namespace snack
