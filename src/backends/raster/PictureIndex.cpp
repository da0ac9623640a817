#include "backends/raster/PictureIndex.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "backends/raster/PictureCheck.h"
#include "backends/raster/RasterCache.h"
#include "engine/FileWriter.h"

namespace snack {

namespace {

// 2: a picture it vouches for also passed the check of its nesting and its
// number of elements; an index of 1 did not see that, so it is read as none.
constexpr const char* kHeader = "snackshift picture index 2";

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

int64_t Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return Nanoseconds(t);
}

}  // namespace

PictureIndex::PictureIndex(std::filesystem::path file, std::chrono::nanoseconds settled)
    : file_(std::move(file)), settled_(settled.count()) {
  Load();
}

std::filesystem::path PictureIndex::DefaultFile() {
  std::filesystem::path folder = RasterCache::DefaultFolder();
  return folder.empty() ? folder : folder / "pictures.index";
}

void PictureIndex::Load() {
  if (file_.empty()) return;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return;
  while (std::getline(in, line)) {
    Entry e;
    unsigned long long hash = 0, size = 0, inode = 0;
    long long modified = 0, changed = 0;
    int pathAt = 0;
    if (std::sscanf(line.c_str(), "%llx %llu %llu %lld %lld %f %f %n", &hash, &size, &inode, &modified, &changed,
                    &e.facts.width, &e.facts.height, &pathAt) != 7 ||
        pathAt <= 0 || static_cast<size_t>(pathAt) >= line.size())
      return known_.clear();
    e.size = size;
    e.inode = inode;
    e.modified = modified;
    e.changed = changed;
    e.facts.contentHash = hash;
    known_[line.substr(static_cast<size_t>(pathAt))] = e;
  }
}

bool PictureIndex::Read(const std::filesystem::path& svg, PictureFacts* facts, std::string* error) {
  struct stat st {};
  const std::string key = svg.string();
  Entry now;
  const bool statted = ::stat(svg.c_str(), &st) == 0;
  if (statted) {
    now.size = static_cast<uint64_t>(st.st_size);
    now.inode = static_cast<uint64_t>(st.st_ino);
    now.modified = Nanoseconds(st.st_mtim);
    now.changed = Nanoseconds(st.st_ctim);
    auto it = known_.find(key);
    if (it != known_.end() && it->second.size == now.size && it->second.inode == now.inode &&
        it->second.modified == now.modified && it->second.changed == now.changed) {
      *facts = it->second.facts;
      seen_[key] = it->second;
      return true;
    }
  }
  ++readWhole_;
  if (!ReadPicture(svg, facts, error)) return false;
  // A file changed this recently may change again within the clock step of
  // the file system's times without its times showing it.
  const int64_t settled = Now() - settled_;
  if (statted && now.modified <= settled && now.changed <= settled && key.find('\n') == std::string::npos) {
    now.facts = *facts;
    seen_[key] = now;
    learned_ = true;
  }
  return true;
}

PictureReader PictureIndex::Reader() {
  return [this](const std::filesystem::path& svg, PictureFacts* facts, std::string* error) {
    return Read(svg, facts, error);
  };
}

bool PictureIndex::Save() {
  if (file_.empty() || (!learned_ && seen_.size() == known_.size())) return true;
  std::ostringstream text;
  text << kHeader << '\n';
  char numbers[160];
  for (const auto& [path, e] : seen_) {
    std::snprintf(numbers, sizeof numbers, "%016" PRIx64 " %" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64 " %.9g %.9g ",
                  e.facts.contentHash, e.size, e.inode, e.modified, e.changed, static_cast<double>(e.facts.width),
                  static_cast<double>(e.facts.height));
    text << numbers << path << '\n';
  }
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // A cache: an index torn by a power cut is read as no index, so it need
  // not wait for the disk.
  if (!FileWriter().Replace(file_, text.str(), nullptr, FileWriter::Durability::Unsynced)) return false;
  known_ = seen_;
  learned_ = false;
  return true;
}

}  // namespace snack
