#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace snack {

namespace {

// The process id the holder wrote into the lock file, for the message.
std::string HolderOf(int fd) {
  char buf[32] = {};
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
  return " (process " + text + ")";
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::Take(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    int err = errno;
    if (err == ENOLCK || err == EOPNOTSUPP || err == EINVAL) {
      // A file system without locks (some network shares) must not keep
      // the player out of the game.
      warning_ = "cannot lock the data folder " + folder.string() + " (" + std::strerror(err) +
                 "); nothing stops a second copy of the game from using it at the same time";
      fd_ = fd;
      return true;
    }
    if (error) {
      if (err == EWOULDBLOCK)
        *error = "the game is already running on the data folder " + folder.string() + HolderOf(fd) +
                 "; close that one first, or give this one another --data-dir";
      else
        *error = "cannot lock " + file.string() + ": " + std::strerror(err);
    }
    ::close(fd);
    return false;
  }
  // Who holds it, for the message a second copy shows; the lock itself is
  // the flock, not these bytes.
  std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Only the message loses its process id.
  }
  fd_ = fd;
  return true;
}

}  // namespace snack
