#include "app/StopSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace snack {

namespace {

volatile std::sig_atomic_t stopRaised = 0;

const StopSignal kHandled[] = {
    {SIGINT, "SIGINT", "Ctrl+C in the terminal"},
    {SIGTERM, "SIGTERM", "the system or a tool asks the game to end"},
    // A closed terminal ends the game like SIGTERM, saved.
    {SIGHUP, "SIGHUP", "the terminal closed"},
};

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
  for (const StopSignal& s : kHandled) sigaction(s.number, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignals::Raised() { return stopRaised != 0; }

std::span<const StopSignal> StopSignals::Handled() { return kHandled; }

std::string StopSignals::Names() {
  std::string list;
  const size_t count = std::size(kHandled);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += kHandled[i].name;
  }
  return list;
}

}  // namespace snack
