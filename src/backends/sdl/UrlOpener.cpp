/*
 * Starts a helper program with a web address as its one argument and remembers the child until it
 * has exited. OpenUrl reaps finished children, checks the address, then spawns; true means only
 * that the program started, since a bad exit is noticed later, by Poll or the destructor, and just
 * logged.
 */
#include "backends/sdl/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace snack {

namespace {

constexpr const char* kScheme = "https://";

// Long enough for any store or policy page; beyond it an address is junk.
constexpr size_t kMaxUrlBytes = 2048;

}  // namespace

UrlOpener::UrlOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}

UrlOpener::~UrlOpener() {
  // The browser itself keeps running: xdg-open hands the address over and
  // exits, so waiting here is short.
  for (const Child& child : children_) Reap(child, true);
}

std::string UrlOpener::Refusal(const std::string& url) {
  // Searching backwards from position 0 can match only at the very start. The comparison is
  // case-sensitive, so an upper-case scheme is refused.
  if (url.rfind(kScheme, 0) != 0) return "only https:// addresses are opened";
  if (url.size() > kMaxUrlBytes) return "the address is longer than " + std::to_string(kMaxUrlBytes) + " bytes";
  // The bytes are taken as unsigned so that UTF-8 bytes from 0x80 up pass; as signed values they
  // would be negative and count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
  std::string rest = url.substr(std::strlen(kScheme));
  // If "?q=1" follows the scheme, hostEnd is 0 and the host is empty, hence refused. With no
  // delimiter at all, hostEnd is npos and the host is the whole rest.
  size_t hostEnd = rest.find_first_of("/?#");
  std::string host = rest.substr(0, hostEnd);
  if (host.empty() || host[0] == '-' || host[0] == ':' || host[0] == '@') return "the address names no host";
  return {};
}

bool UrlOpener::OpenUrl(const std::string& url) {
  Poll();
  if (std::string why = Refusal(url); !why.empty()) {
    log_.Warning("not opening \"" + url + "\": " + why);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's own terminal stays clean; the browser's chatter is not ours.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // argv needs writable char pointers, so both strings are copied; the copies must live until the
  // spawn call returns.
  std::string programCopy = program_, urlCopy = url;
  char* argv[] = {programCopy.data(), urlCopy.data(), nullptr};
  pid_t pid = 0;
  int rc = program_.find('/') == std::string::npos
               ? posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ)
               : posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The spawn functions return the error number instead of setting errno, so rc is what gets
  // compared and described.
  if (rc != 0) {
    log_.Error("cannot open \"" + url + "\": starting " + program_ + " failed: " + std::strerror(rc) +
               (rc == ENOENT ? " (is xdg-utils installed?)" : ""));
    return false;
  }
  children_.push_back(Child{pid, url});
  log_.Info("opening \"" + url + "\" with " + program_);
  return true;
}

void UrlOpener::Poll() {
  std::erase_if(children_, [this](const Child& child) { return Reap(child, false); });
}

// True means the child can be dropped from the list, whether it succeeded, failed or was already
// gone; false means it is still running, which happens only when `wait` is false.
bool UrlOpener::Reap(const Child& child, bool wait) {
  int status = 0;
  pid_t r;
  do {
    // WNOHANG makes waitpid return 0 at once for a running child. A signal can interrupt the
    // blocking form, hence the retry on EINTR.
    r = waitpid(child.pid, &status, wait ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  if (r < 0) return true;  // not our child any more (reaped elsewhere)
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    log_.Error("cannot open \"" + child.url + "\": " + program_ + " exited with status " +
               std::to_string(WEXITSTATUS(status)));
  } else if (WIFSIGNALED(status)) {
    log_.Error("cannot open \"" + child.url + "\": " + program_ + " was killed by signal " +
               std::to_string(WTERMSIG(status)));
  }
  return true;
}

}  // namespace snack
