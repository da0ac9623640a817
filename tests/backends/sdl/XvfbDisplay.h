#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace snack::test {

// A private X server (Xvfb) for tests of the real window, stopped with the
// object. Ready() is false, with the reason, when it could not be started.
class XvfbDisplay {
 public:
  XvfbDisplay(int width, int height) {
    for (int attempt = 0; attempt < 20 && pid_ <= 0; ++attempt) {
      // Gives numbers from 40 to 939 that differ between test processes. Process 1000 starts at 40
      // + 7000 % 900 = 740 and tries 753 next.
      int number = 40 + static_cast<int>((getpid() * 7 + attempt * 13) % 900);
      if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      Start(number, width, height);
    }
  }
  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      // Reaps the child, so no zombie stays behind and the server has ended before the destructor
      // returns.
      waitpid(pid_, &status, 0);
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Ready() const { return pid_ > 0; }
  const std::string& Problem() const { return problem_; }
  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }

 private:
  void Start(int number, int width, int height) {
    std::string display = ":" + std::to_string(number);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
      problem_ = "cannot start Xvfb (install the xvfb package: scripts/setup)";
      return;
    }
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int i = 0; i < 250; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        problem_ = "Xvfb " + display + " exited at once";
        return;
      }
      // The display is ours once its lock names our server: another test
      // (of this run or another) may hold the same number, and our server
      // then gives up while theirs answers on the socket.
      if (std::filesystem::exists(socket) && LockHolder(number) == pid) {
        pid_ = pid;
        name_ = display;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    problem_ = "Xvfb " + display + " did not come up within 5 s";
  }

  // The server named in display `number`'s lock file, or 0.
  static pid_t LockHolder(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long holder = 0;
    return lock >> holder ? static_cast<pid_t>(holder) : 0;
  }

  pid_t pid_ = -1;
  std::string name_;
  std::string problem_;
};

}  // namespace snack::test
