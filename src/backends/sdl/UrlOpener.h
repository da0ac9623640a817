#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace snack {

// Opens web addresses in the desktop's browser through xdg-open, started
// directly (no shell, so nothing in an address is ever run as a command).
// Only https:// addresses are opened. The browser is never waited for: the
// child is reaped later by Poll, which logs a failed exit.
class UrlOpener : public Platform {
 public:
  // `program` is looked up on PATH unless it contains a slash.
  explicit UrlOpener(Log& log, std::string program = "xdg-open");
  ~UrlOpener() override;
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  bool OpenUrl(const std::string& url) override;
  // Reaps finished children; each call is cheap.
  void Poll();
  // Children started and not reaped yet.
  size_t Running() const { return children_.size(); }

  // Why an address is refused, or empty when it may be opened: it must start
  // with https://, name a host, and hold no spaces or control characters.
  static std::string Refusal(const std::string& url);

 private:
  struct Child {
    pid_t pid;
    std::string url;
  };
  bool Reap(const Child& child, bool wait);

  Log& log_;
  std::string program_;
  std::vector<Child> children_;
};

}  // namespace snack
