#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileWriter.h"

namespace snack {

namespace {

// The process id the holder noted, for the message.
std::string HolderOf(const std::filesystem::path& folder) {
  std::string text;
  bool missing = false;
  std::string problem;
  if (!FileWriter::ReadOwn(folder / DataFolderLock::kFileName, 32, text, missing, problem)) return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return " (process " + text + ")";
}

int OpenFolder(const std::filesystem::path& folder) {
  return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// flock, again after a signal.
int Lock(int fd) {
  int result = 0;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return result;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::HeldByAnother(const std::filesystem::path& folder) {
  int fd = OpenFolder(folder);
  if (fd < 0) return false;
  const bool held = Lock(fd) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool DataFolderLock::Take(const std::filesystem::path& folder, std::string* error) {
  int fd = OpenFolder(folder);
  if (fd < 0) {
    if (error) *error = "cannot open the data folder " + folder.string() + " to lock it: " + std::strerror(errno);
    return false;
  }
  if (Lock(fd) != 0) {
    int err = errno;
    if (err != EWOULDBLOCK) {
      // A file system without locks (some network shares) must not keep
      // the player out of the game.
      warning_ = "cannot lock the data folder " + folder.string() + " (" + std::strerror(err) +
                 "); nothing stops a second copy of the game from using it at the same time";
      fd_ = fd;
      return true;
    }
    if (error)
      *error = "the game is already running on the data folder " + folder.string() + HolderOf(folder) +
               "; close that one first, or give this one another --data-dir";
    ::close(fd);
    return false;
  }
  fd_ = fd;
  FileWriter::RemoveTemporaries(folder / kFileName, false);
  // Who holds it, for the message a second copy shows; the lock itself is
  // the flock, not these bytes, so the note need not outlive a power cut.
  std::string problem;
  if (!FileWriter().Replace(folder / kFileName, std::to_string(::getpid()) + "\n", &problem,
                            FileWriter::Durability::Unsynced))
    warning_ = "cannot note this game's process in the data folder: " + problem;
  return true;
}

}  // namespace snack
