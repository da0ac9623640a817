#include "game/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/FileWriter.h"

namespace snack {

namespace {

// Far above the cap: a file this large was not written by the game.
constexpr std::size_t kMaxReadBytes = 64 * 1024 * 1024;

// Reads errno, so it must run straight after the failing call, before a close or unlink can change
// it.
std::string Why(const std::filesystem::path& file, const std::string& what) {
  return "cannot " + what + " " + file.string() + ": " + std::strerror(errno);
}

// The whole of an open file, read through its descriptor: what was opened
// and checked, whatever the name points at by now.
bool ReadAll(int fd, uintmax_t size, std::string& bytes) {
  bytes.assign(static_cast<size_t>(size), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return true;
}

void SyncFolder(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  // A created or renamed file is an entry in its folder, which needs a sync of its own to outlast
  // a crash.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The newest whole lines of `old` (which ends with a whole line) that fit
// `budget` bytes.
std::string NewestLines(const std::string& old, uintmax_t budget) {
  size_t start = old.size();
  while (start > 0) {
    size_t previousEnd = start >= 2 ? old.rfind('\n', start - 2) : std::string::npos;
    size_t lineStart = previousEnd == std::string::npos ? 0 : previousEnd + 1;
    if (old.size() - lineStart > budget) break;
    start = lineStart;
  }
  return old.substr(start);
}

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path file, uintmax_t capBytes) : file_(std::move(file)), cap_(capBytes) {}

bool AnalyticsFile::Rewrite(const std::string& bytes, std::string* error) {
  FileWriter::RemoveTemporaries(file_, true);
  return FileWriter().Replace(file_, bytes, error);
}

bool AnalyticsFile::Append(const Json& event, std::string* error) {
  const std::string line = event.Dump() + "\n";
  if (line.size() > cap_ / 2) {
    if (error) *error = file_.string() + ": an event of " + std::to_string(line.size()) + " bytes does not fit";
    return false;
  }
  FileWriter writer;
  bool created = false;
  int fd = writer.OpenAppend(file_, &created, error);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    if (error) *error = Why(file_, "look at");
    ::close(fd);
    return false;
  }
  const uintmax_t size = static_cast<uintmax_t>(info.st_size);
  // A line torn by a crash mid-write, and an old file about to pass the cap,
  // are both mended by a new file renamed over this one: nothing is ever cut
  // short in place.
  char last = '\n';
  if (!checked_ && size > 0 && ::pread(fd, &last, 1, static_cast<off_t>(size - 1)) != 1) last = '\n';
  const bool torn = last != '\n';
  if (torn || size + line.size() > cap_) {
    std::string old;
    if (!ReadAll(fd, size, old)) {
      if (error) *error = Why(file_, "read");
      ::close(fd);
      return false;
    }
    ::close(fd);
    if (torn) {
      size_t keep = old.rfind('\n');
      old.resize(keep == std::string::npos ? 0 : keep + 1);
    }
    // Keep the newest lines that fill half the cap, so the next rewrite is far off.
    const uintmax_t budget = cap_ / 2 > line.size() ? cap_ / 2 - line.size() : 0;
    std::string kept = old.size() + line.size() > cap_ ? NewestLines(old, budget) : old;
    if (!Rewrite(kept + line, error)) return false;
    checked_ = true;
    return true;
  }
  checked_ = true;
  bool ok = writer.WriteAll(fd, line) && ::fdatasync(fd) == 0;
  std::string why = ok ? std::string() : Why(file_, "write to");
  // Whatever part of the line went down is a torn line, cut (by a rewrite)
  // before the next one is added.
  if (!ok) checked_ = false;
  ::close(fd);
  if (!ok) {
    if (error) *error = why;
    return false;
  }
  if (created) SyncFolder(file_);
  return true;
}

AnalyticsFile::Contents AnalyticsFile::Read(const std::filesystem::path& file) {
  Contents out;
  std::string bytes;
  bool missing = false;
  std::string problem;
  if (!FileWriter::ReadOwn(file, kMaxReadBytes, bytes, missing, problem)) return out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      ++out.damaged;  // torn: the write of the last line never finished
      break;
    }
    std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    try {
      Json j = ParseJson(line);
      if (j.IsObject()) {
        out.events.push_back(std::move(j));
        continue;
      }
    } catch (const JsonError&) {
    }
    ++out.damaged;
  }
  return out;
}

}  // namespace snack
