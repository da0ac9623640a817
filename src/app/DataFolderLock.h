#pragma once

#include <filesystem>
#include <string>

namespace snack {

// Only one running game owns a data folder: two copies saving into one
// folder would write over each other's progress. The lock is an advisory
// lock (flock) on the folder itself, held for the whole run, so no file in
// it (deleted, replaced or linked elsewhere) can let a second copy in; the
// system lets go of it however the process ends, even when it is killed,
// so nothing stale ever keeps the game out. "snackshift.lock" in the folder
// only notes the holder's process id for the message a second copy shows:
// it is replaced whole each start (FileWriter), never written into.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "snackshift.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the folder for this process. False with a message for the player
  // when another running game holds it, or the folder cannot be opened.
  // On a file system that has no locks at all the folder is taken
  // unlocked, with a warning for the log.
  bool Take(const std::filesystem::path& folder, std::string* error);
  bool Held() const { return fd_ >= 0; }
  // What the log should say about the lock (no locks here, the note could
  // not be written), or empty.
  const std::string& Warning() const { return warning_; }

  // Whether a running game holds `folder` now (false when it cannot be
  // opened or locked at all).
  static bool HeldByAnother(const std::filesystem::path& folder);

 private:
  int fd_ = -1;
  std::string warning_;
};

}  // namespace snack
