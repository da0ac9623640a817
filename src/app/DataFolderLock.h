#pragma once

#include <filesystem>
#include <string>

namespace snack {

// Only one running game owns a data folder: two copies saving into one
// folder would write over each other's progress. The lock is an advisory
// lock (flock) on "snackshift.lock" in the folder, held for the whole run;
// the system lets go of it however the process ends, even when it is killed,
// so a stale lock file never keeps the game out.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "snackshift.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the folder for this process. False with a message for the player
  // when another running game holds it, or the lock file cannot be made.
  // On a file system that has no locks at all the folder is taken
  // unlocked, with a warning for the log.
  bool Take(const std::filesystem::path& folder, std::string* error);
  bool Held() const { return fd_ >= 0; }
  const std::string& Warning() const { return warning_; }

 private:
  int fd_ = -1;
  std::string warning_;
};

}  // namespace snack
