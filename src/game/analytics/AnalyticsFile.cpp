/*
 * Keeps a log of JSON lines under a size cap, with care for crashes and failed writes. Append
 * first cuts off an unfinished last line, then either adds the new line at the end or, when the
 * cap would be passed, has Rewrite build a shorter file and rename it into place. checked_
 * remembers that the end was looked at, and is cleared when a failed write could not be taken
 * back. Read stands apart and works on any path.
 */
#include "game/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace snack {

namespace {

// Reads errno, so it must run straight after the failing call, before a close or unlink can change
// it.
std::string Why(const std::filesystem::path& file, const std::string& what) {
  return "cannot " + what + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal may interrupt the write before any byte goes down; the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file's bytes; empty when it is missing or is not a plain file.
std::string ReadBytes(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::string();
  std::ifstream in(file, std::ios::binary);
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::exception&) {
    bytes.clear();
  }
  return bytes;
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

}  // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path file, uintmax_t capBytes) : file_(std::move(file)), cap_(capBytes) {}

bool AnalyticsFile::CutTornLine(std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return true;
  std::string bytes = ReadBytes(file_);
  if (bytes.empty() || bytes.back() == '\n') return true;
  size_t keep = bytes.rfind('\n');
  // Keeps everything through the last newline: in "a\nb\ncd" it is at index 3, so 4 bytes stay.
  // With no newline the whole file is one torn line and nothing stays.
  keep = keep == std::string::npos ? 0 : keep + 1;
  if (::truncate(file_.c_str(), static_cast<off_t>(keep)) != 0) {
    if (error) *error = Why(file_, "cut the torn last line of");
    return false;
  }
  return true;
}

bool AnalyticsFile::Rewrite(const std::string& newLine, std::string* error) {
  // Keep the newest lines that fill half the cap, so the next rewrite is far off.
  std::string old = ReadBytes(file_);
  // With a cap of 1000 and a new line of 100 bytes, 400 bytes of old lines may stay, so the result
  // fills at most half the cap.
  const uintmax_t budget = cap_ / 2 > newLine.size() ? cap_ / 2 - newLine.size() : 0;
  // The old file ends with a whole line (a torn one was cut): walk back
  // from its end one line at a time.
  size_t start = old.size();
  while (start > 0) {
    // start - 1 is the newline that ends the line being looked at, so the search for the one
    // before it begins at start - 2.
    size_t previousEnd = start >= 2 ? old.rfind('\n', start - 2) : std::string::npos;
    size_t lineStart = previousEnd == std::string::npos ? 0 : previousEnd + 1;
    if (old.size() - lineStart > budget) break;
    start = lineStart;
  }
  std::string bytes = old.substr(start) + newLine;

  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = Why(tmp, "create");
    return false;
  }
  // Synced before the rename, or a crash could leave the file's name on bytes that never reached
  // the disk.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  std::string why = ok ? std::string() : Why(tmp, "write");
  ::close(fd);
  if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
    ok = false;
    why = Why(file_, "replace");
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    if (error) *error = why;
    return false;
  }
  SyncFolder(file_);
  return true;
}

bool AnalyticsFile::Append(const Json& event, std::string* error) {
  const std::string line = event.Dump() + "\n";
  // Rewrite aims for half the cap, so a longer line is refused even when the file still has room.
  if (line.size() > cap_ / 2) {
    if (error) *error = file_.string() + ": an event of " + std::to_string(line.size()) + " bytes does not fit";
    return false;
  }
  if (!checked_) {
    if (!CutTornLine(error)) return false;
    checked_ = true;
  }
  std::error_code ec;
  uintmax_t size = std::filesystem::exists(file_, ec) ? std::filesystem::file_size(file_, ec) : 0;
  if (ec) size = 0;
  if (size + line.size() > cap_) return Rewrite(line, error);

  const bool created = size == 0 && !std::filesystem::exists(file_, ec);
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (error) *error = Why(file_, "open");
    return false;
  }
  bool ok = WriteAll(fd, line) && ::fdatasync(fd) == 0;
  std::string why = ok ? std::string() : Why(file_, "write to");
  if (!ok) {
    // Take back whatever part of the line went down, so no torn line is left.
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) checked_ = false;
  }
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
  std::string bytes = ReadBytes(file);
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
    // Reached by a line that does not parse and by valid JSON that is not an object, such as a
    // bare number; reading goes on after it.
    ++out.damaged;
  }
  return out;
}

}  // namespace snack
