#include "engine/CachePruner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace snack {

namespace {

struct Entry {
  std::filesystem::path path;
  uint64_t bytes = 0;
  int64_t usedNs = 0;  // the later of the access and modification times
};

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

std::string Files(int count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

}  // namespace

std::string PruneReport::Describe(const std::string& cache) const {
  std::string line = cache + ": ";
  if (!problem.empty()) return line + problem;
  line += Megabytes(bytesBefore);
  if (removedOther == 0 && removedOldest == 0) return line + ", " + Files(kept) + ", nothing to remove";
  line += " -> " + Megabytes(bytesAfter) + ", removed";
  if (removedOther > 0) line += " " + Files(removedOther) + " of other assets";
  if (removedOther > 0 && removedOldest > 0) line += " and";
  if (removedOldest > 0) line += " " + std::to_string(removedOldest) + " least recently used";
  if (stopped) line += " (stopped before the end)";
  return line;
}

PruneReport PruneCache(const std::filesystem::path& folder, const CacheRules& rules, const std::atomic<bool>& stop) {
  PruneReport report;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const int64_t unfinishedBefore = Nanoseconds(now) - CacheRules::kUnfinishedSeconds * 1000000000;
  std::vector<Entry> current;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    // No folder yet is nothing to do.
    if (ec != std::errc::no_such_file_or_directory)
      report.problem = "cannot list " + folder.string() + ": " + ec.message();
    return report;
  }
  auto remove = [&](const std::filesystem::path& file) {
    std::error_code gone;
    return std::filesystem::remove(file, gone) || !gone;
  };
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (stop) {
      report.stopped = true;
      return report;
    }
    struct stat st {};
    const std::filesystem::path path = it->path();
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    const uint64_t bytes = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    report.bytesBefore += bytes;
    const std::string name = path.filename().string();
    if (rules.kept && rules.kept(name)) {
      report.bytesAfter += bytes;
      ++report.kept;
      continue;
    }
    if (S_ISREG(st.st_mode) && rules.current && rules.current(name)) {
      current.push_back({path, bytes, std::max(Nanoseconds(st.st_atim), Nanoseconds(st.st_mtim))});
      continue;
    }
    const bool unfinished = name.find(".tmp") != std::string::npos;
    if ((unfinished && Nanoseconds(st.st_mtim) > unfinishedBefore) || !remove(path)) {
      report.bytesAfter += bytes;
      ++report.kept;
      continue;
    }
    ++report.removedOther;
  }
  if (ec) report.problem = "cannot list " + folder.string() + ": " + ec.message();

  uint64_t total = 0;
  for (const Entry& e : current) total += e.bytes;
  std::sort(current.begin(), current.end(), [](const Entry& a, const Entry& b) {
    return a.usedNs != b.usedNs ? a.usedNs < b.usedNs : a.path < b.path;
  });
  size_t next = 0;
  for (; next < current.size() && total > rules.capBytes; ++next) {
    if (stop) {
      report.stopped = true;
      break;
    }
    if (!remove(current[next].path)) break;
    total -= current[next].bytes;
    ++report.removedOldest;
  }
  report.kept += static_cast<int>(current.size() - static_cast<size_t>(report.removedOldest));
  report.bytesAfter += total;
  return report;
}

}  // namespace snack
