#include "engine/FileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace snack {

namespace {

std::string OsReason(int err) { return std::strerror(err); }

// The system's calls, for every writer that was given no others.
FileWriter::Ops& SystemOps() {
  static FileWriter::Ops ops;
  return ops;
}

// Numbers this process's temporary files, so two writers (or two saves of
// one) never share one.
std::atomic<unsigned> temporaryCount{0};

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The pid in a temporary file's name "<file>.tmp-<pid>-<n>", or 0.
pid_t OwnerOf(std::string_view suffix) {
  // `suffix` is what follows "<file>.tmp-".
  std::size_t dash = suffix.find('-');
  if (dash == std::string_view::npos || dash == 0) return 0;
  long pid = 0;
  auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + dash, pid);
  if (ec != std::errc() || end != suffix.data() + dash || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

int FileWriter::Ops::Open(const std::filesystem::path& path, int flags, unsigned mode) {
  return ::open(path.c_str(), flags, static_cast<mode_t>(mode));
}

long FileWriter::Ops::Write(int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); }

int FileWriter::Ops::Sync(int fd) { return ::fsync(fd); }

int FileWriter::Ops::Close(int fd) { return ::close(fd); }

int FileWriter::Ops::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str());
}

int FileWriter::Ops::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::link(from.c_str(), to.c_str());
}

FileWriter::Entry FileWriter::Inspect(const std::filesystem::path& path) {
  Entry entry;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    // ENOTDIR: part of the folder path is a file, so nothing can be there yet.
    if (errno != ENOENT && errno != ENOTDIR) {
      entry.kind = Entry::Kind::Other;
      entry.error = errno;
    }
    return entry;
  }
  entry.kind = S_ISLNK(info.st_mode)   ? Entry::Kind::Link
               : S_ISREG(info.st_mode) ? Entry::Kind::Regular
                                       : Entry::Kind::Other;
  entry.names = info.st_nlink;
  return entry;
}

std::string FileWriter::Refusal(const std::filesystem::path& path, const Entry& entry, bool appending) {
  switch (entry.kind) {
    case Entry::Kind::Missing:
      return {};
    case Entry::Kind::Link:
      return path.string() + " is a symbolic link, and the game never writes through one";
    case Entry::Kind::Other:
      return path.string() +
             (entry.error ? " cannot be looked at: " + OsReason(entry.error) : std::string(" is not a regular file"));
    case Entry::Kind::Regular:
      if (appending && entry.names > 1)
        return path.string() + " has other names (hard links), and the game never writes into such a file";
      return {};
  }
  return {};
}

FileWriter::FileWriter(Ops* ops) : ops_(ops ? ops : &SystemOps()) {}

void FileWriter::UseOps(Ops* ops) { ops_ = ops ? ops : &SystemOps(); }

bool FileWriter::Begin(const std::filesystem::path& file, Pending& out, std::string* error,
                       Durability durability) const {
  out.Abandon();
  if (std::string refusal = Refusal(file, Inspect(file), false); !refusal.empty()) {
    if (error) *error = refusal;
    return false;
  }
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = file;
    tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(temporaryCount++);
    fd = ops_->Open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (error) *error = "cannot create " + tmp.string() + ": " + OsReason(errno);
    return false;
  }
  out.ops_ = ops_;
  out.fd_ = fd;
  out.file_ = file;
  out.temporary_ = std::move(tmp);
  out.durability_ = durability;
  out.problem_.clear();
  return true;
}

bool FileWriter::Replace(const std::filesystem::path& file, std::string_view bytes, std::string* error,
                         Durability durability) const {
  Pending pending;
  if (!Begin(file, pending, error, durability)) return false;
  pending.Write(bytes);
  return pending.Commit(error);
}

bool FileWriter::WriteAll(int fd, std::string_view bytes) const {
  while (!bytes.empty()) {
    long n = ops_->Write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int FileWriter::OpenAppend(const std::filesystem::path& file, bool* created, std::string* error) const {
  if (created) *created = false;
  const Entry before = Inspect(file);
  if (std::string refusal = Refusal(file, before, true); !refusal.empty()) {
    if (error) *error = refusal;
    return -1;
  }
  const bool missing = before.kind == Entry::Kind::Missing;
  int fd = ops_->Open(file, O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error)
      *error = errno == ELOOP ? Refusal(file, Entry{Entry::Kind::Link}, true)
                              : "cannot open " + file.string() + ": " + OsReason(errno);
    return -1;
  }
  // What was opened decides, not what was looked at before: a link or a
  // second name made in between is caught here.
  struct stat info {};
  std::string refusal;
  if (::fstat(fd, &info) != 0)
    refusal = "cannot look at " + file.string() + ": " + OsReason(errno);
  else if (!S_ISREG(info.st_mode))
    refusal = Refusal(file, Entry{Entry::Kind::Other}, true);
  else if (info.st_nlink > 1)
    refusal = Refusal(file, Entry{Entry::Kind::Regular, info.st_nlink}, true);
  if (!refusal.empty()) {
    ops_->Close(fd);
    if (error) *error = refusal;
    return -1;
  }
  // Back to blocking writes now that it is known to be a plain file.
  ::fcntl(fd, F_SETFL, O_APPEND);
  if (created) *created = missing && info.st_size == 0;
  return fd;
}

bool FileWriter::KeepAside(const std::filesystem::path& file, const std::filesystem::path& base,
                           std::filesystem::path* kept, std::string* error) const {
  constexpr int kMaxNumber = 10000;
  std::string copy;
  bool copying = false;
  for (int n = 1; n <= kMaxNumber; ++n) {
    std::filesystem::path name = base;
    if (n > 1) name += "-" + std::to_string(n);
    if (kept) *kept = name;
    if (!copying) {
      if (ops_->Link(file, name) == 0) return true;
      if (errno == EEXIST) continue;
      // A file system without hard links: a copy, made afresh under the name.
      const int linkError = errno;
      bool missing = false;
      std::string problem;
      if (!ReadOwn(file, std::size_t{1} << 30, copy, missing, problem)) {
        if (error) *error = missing ? "cannot keep " + file.string() + " aside: " + OsReason(linkError) : problem;
        return false;
      }
      copying = true;
    }
    int fd = ops_->Open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      if (error) *error = "cannot create " + name.string() + ": " + OsReason(errno);
      return false;
    }
    bool ok = WriteAll(fd, copy) && ops_->Sync(fd) == 0;
    int err = errno;
    if (ops_->Close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (!ok) {
      ::unlink(name.c_str());
      if (error) *error = "cannot write " + name.string() + ": " + OsReason(err);
      return false;
    }
    return true;
  }
  if (error) *error = "every name up to " + base.string() + "-" + std::to_string(kMaxNumber) + " is taken";
  return false;
}

void FileWriter::RemoveTemporaries(const std::filesystem::path& file, bool onlyOfGoneProcesses) {
  const std::string stale = file.filename().string() + ".tmp";
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(FolderOf(file), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name != stale && !name.starts_with(stale + "-")) continue;
    std::error_code typeError;
    if (it->symlink_status(typeError).type() == std::filesystem::file_type::directory) continue;
    if (onlyOfGoneProcesses) {
      pid_t owner = name == stale ? 0 : OwnerOf(std::string_view(name).substr(stale.size() + 1));
      if (owner == 0 || !ProcessGone(owner)) continue;
    }
    // unlink removes a link itself, never what it points at.
    ::unlink(it->path().c_str());
  }
}

namespace {

// Opens a regular file that is no link for reading; -1 with `missing` or
// `problem` set. `size` is its size.
int OpenOwn(const std::filesystem::path& file, off_t& size, bool& missing, std::string& problem) {
  missing = false;
  // Non-blocking so a FIFO squatting on the path cannot hang the game.
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      missing = true;
    else if (errno == ELOOP)
      problem = "it is a symbolic link";
    else
      problem = "cannot open it: " + OsReason(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    problem = "cannot inspect it: " + OsReason(errno);
  else if (!S_ISREG(info.st_mode))
    problem = "it is not a regular file";
  if (!problem.empty()) {
    ::close(fd);
    return -1;
  }
  size = info.st_size;
  return fd;
}

// Up to `limit` bytes from the start; false with `problem` set.
bool ReadUpTo(int fd, std::size_t limit, std::string& bytes, std::string& problem) {
  bytes.clear();
  char buf[64 * 1024];
  while (bytes.size() < limit) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = "cannot read it: " + OsReason(errno);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool FileWriter::ReadOwn(const std::filesystem::path& file, std::size_t limit, std::string& bytes, bool& missing,
                         std::string& problem) {
  off_t size = 0;
  int fd = OpenOwn(file, size, missing, problem);
  if (fd < 0) return false;
  bool ok = true;
  if (static_cast<uint64_t>(size) > limit) {
    problem = "it is too large (" + std::to_string(size) + " bytes)";
    ok = false;
  } else {
    bytes.reserve(static_cast<std::size_t>(size));
    // One byte past the limit tells a file that grew while being read.
    ok = ReadUpTo(fd, limit + 1, bytes, problem);
    if (ok && bytes.size() > limit) {
      problem = "it is too large";
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

bool FileWriter::ReadHead(const std::filesystem::path& file, std::size_t count, std::string& head,
                          std::string& problem) {
  off_t size = 0;
  bool missing = false;
  int fd = OpenOwn(file, size, missing, problem);
  if (fd < 0) {
    if (missing) problem = "it is missing";
    return false;
  }
  bool ok = ReadUpTo(fd, count, head, problem);
  ::close(fd);
  return ok;
}

bool FileWriter::ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

FileWriter::Pending::Pending(Pending&& other) noexcept { *this = std::move(other); }

FileWriter::Pending& FileWriter::Pending::operator=(Pending&& other) noexcept {
  if (this == &other) return *this;
  Abandon();
  ops_ = other.ops_;
  fd_ = std::exchange(other.fd_, -1);
  file_ = std::move(other.file_);
  temporary_ = std::move(other.temporary_);
  durability_ = other.durability_;
  problem_ = std::move(other.problem_);
  return *this;
}

FileWriter::Pending::~Pending() { Abandon(); }

void FileWriter::Pending::Abandon() {
  if (fd_ < 0) return;
  ops_->Close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
}

bool FileWriter::Pending::Write(std::string_view bytes) {
  if (fd_ < 0 || !problem_.empty()) return false;
  if (FileWriter(ops_).WriteAll(fd_, bytes)) return true;
  problem_ = "cannot write " + temporary_.string() + ": " + OsReason(errno);
  return false;
}

bool FileWriter::Pending::Commit(std::string* error) {
  auto fail = [&](std::string what) {
    Abandon();
    if (error) *error = std::move(what);
    return false;
  };
  if (fd_ < 0) return fail("nothing is being written");
  if (!problem_.empty()) return fail(problem_);
  if (durability_ == Durability::Synced && ops_->Sync(fd_) != 0)
    return fail("cannot sync " + temporary_.string() + ": " + OsReason(errno));
  int fd = std::exchange(fd_, -1);
  if (ops_->Close(fd) != 0) {
    int err = errno;
    ::unlink(temporary_.c_str());
    return fail("cannot close " + temporary_.string() + ": " + OsReason(err));
  }
  // The name may have become a link or a folder while the file was written:
  // the rename would replace a link harmlessly, but the player's link stays.
  if (std::string refusal = Refusal(file_, Inspect(file_), false); !refusal.empty()) {
    ::unlink(temporary_.c_str());
    return fail(refusal);
  }
  if (ops_->Rename(temporary_, file_) != 0) {
    int err = errno;
    ::unlink(temporary_.c_str());
    return fail("cannot rename " + temporary_.string() + " to " + file_.string() + ": " + OsReason(err));
  }
  if (durability_ == Durability::Unsynced) return true;
  const std::filesystem::path folder = FolderOf(file_);
  int dirFd = ops_->Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd < 0) return fail("cannot open folder " + folder.string() + " to sync it: " + OsReason(errno));
  // Some file systems cannot sync a folder at all (EINVAL); nothing more can
  // be done there, and the new file is already in place.
  if (ops_->Sync(dirFd) != 0 && errno != EINVAL) {
    int err = errno;
    ops_->Close(dirFd);
    return fail("cannot sync folder " + folder.string() + ": " + OsReason(err));
  }
  ops_->Close(dirFd);
  return true;
}

}  // namespace snack
