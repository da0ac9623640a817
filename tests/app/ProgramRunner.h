#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

extern char** environ;

namespace snack::test {

// Running the real program (build/snackshift) from a test.

inline const std::string kProgram = std::string(SNACK_TEST_BINARY_DIR) + "/snackshift";

// The status stays -1 when the program could not be spawned or waited for.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// The returned pointers point into `storage`, so it must outlive the spawn call and stay
// unchanged. All strings go in before the first pointer is taken, because growing the vector could
// move them.
inline std::vector<char*> Argv(const std::vector<std::string>& args, std::vector<std::string>& storage) {
  storage = {kProgram};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  return argv;
}

inline std::vector<char*> Env(const std::vector<std::string>& extra, std::vector<std::string>& storage) {
  storage.clear();
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // A test's own value of these comes in `extra`, and the inherited one would hide it.
    bool named = false;
    for (const char* name : {"SNACKSHIFT_ASSETS=", "XDG_DATA_HOME=", "XDG_STATE_HOME="})
      named = named || entry.rfind(name, 0) == 0;
    for (const std::string& e : extra) named = named || entry.rfind(e.substr(0, e.find('=') + 1), 0) == 0;
    if (named) continue;
    storage.push_back(entry);
  }
  storage.insert(storage.end(), extra.begin(), extra.end());
  std::vector<char*> env;
  for (auto& s : storage) env.push_back(s.data());
  env.push_back(nullptr);
  return env;
}

// Reaps the child, so it works once per pid. An exit with 3 gives 3, a death by SIGKILL (9) gives
// 128 + 9 = 137, and a failed wait gives -1.
inline int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the real program with `input` on stdin; stdout and stderr go through
// files so neither can fill up and block.
inline Outcome RunProgram(const std::vector<std::string>& args, const std::string& input,
                          const std::vector<std::string>& env = {}) {
  EXPECT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
  TempDir io;
  WriteFile(io.path() / "in", input);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, (io.path() / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (io.path() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (io.path() / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argStore, envStore;
  std::vector<char*> argv = Argv(args, argStore);
  std::vector<char*> envp = Env(env, envStore);
  pid_t pid = 0;
  Outcome o;
  if (posix_spawn(&pid, kProgram.c_str(), &files, nullptr, argv.data(), envp.data()) == 0) o.status = ExitStatus(pid);
  posix_spawn_file_actions_destroy(&files);
  o.out = ReadFile(io.path() / "out");
  o.err = ReadFile(io.path() / "err");
  return o;
}

// The real program with --drive, fed and read through pipes as a tool would,
// so a test can stop it at any moment.
class DrivenProgram {
 public:
  explicit DrivenProgram(const std::vector<std::string>& args) {
    EXPECT_TRUE(std::filesystem::exists(kProgram)) << kProgram << " is not built";
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&files, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, toChild[1]);
    posix_spawn_file_actions_addclose(&files, fromChild[0]);
    std::vector<std::string> argStore, envStore;
    std::vector<char*> argv = Argv(args, argStore);
    std::vector<char*> envp = Env({}, envStore);
    if (posix_spawn(&pid_, kProgram.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&files);
    // The parent must give up its copies of the child's ends: while it held fromChild[1], Answer
    // would never see end of file after the child died.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~DrivenProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
  }

  bool Running() const { return pid_ > 0; }
  // The pid stays reserved for this child until Wait reaps it, so a thread that signals it must be
  // joined before Wait.
  pid_t Pid() const { return pid_; }
  // False when the program no longer takes input (it has ended).
  bool Send(const std::string& bytes) {
    // A write to a dead child raises SIGPIPE, so the test has to ignore that signal to get false
    // here.
    return write(in_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // The next answer line, or empty when the program closed its output.
  std::string Answer() {
    std::string answer;
    char c = 0;
    while (read(out_, &c, 1) == 1 && c != '\n') answer += c;
    return answer;
  }
  // Waits until the program has taken in everything sent so far.
  void WaitUntilRead() {
    int pending = 1;
    // Polls the unread bytes in the pipe every millisecond, for about five seconds at least. Since
    // `pending` starts at 1, a failing first ioctl also fails the check below.
    for (int tries = 0; tries < 5000 && ioctl(in_, FIONREAD, &pending) == 0 && pending > 0; ++tries) usleep(1000);
    EXPECT_EQ(pending, 0) << "the program did not read its input";
  }
  void Signal(int signal) { kill(pid_, signal); }
  int Wait() {
    int status = ExitStatus(pid_);
    // Zero tells the destructor that nothing is left to kill or reap.
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_ = 0;
  int in_ = -1;
  int out_ = -1;
};

}  // namespace snack::test
