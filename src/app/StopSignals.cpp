#include "app/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace snack {

namespace {

volatile std::sig_atomic_t stopRaised = 0;

void OnStopSignal(int) {
  int savedErrno = errno;
  stopRaised = 1;
  // A signal that comes just before the driver blocks reading stdin would
  // leave it waiting for a line that may never come: from now on stdin reads
  // as ended, and a read already waiting returns with EINTR.
  int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::close(null);
  }
  errno = savedErrno;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read waiting on stdin returns with EINTR.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed terminal ends the game like SIGTERM, saved.
  sigaction(SIGHUP, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignals::Raised() { return stopRaised != 0; }

}  // namespace snack
