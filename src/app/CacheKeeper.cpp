#include "app/CacheKeeper.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <set>
#include <unordered_set>

#include "backends/raster/RasterCache.h"
#include "engine/CachePruner.h"
#include "engine/UserFolders.h"

namespace snack {

namespace {

// The calling thread gives way to the game's (but is never starved, so the
// exit's wait for it stays short), and so do its disk reads.
void RunAtLowPriority() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  constexpr int kWhoThread = 1, kBestEffortClass = 2, kLowestLevel = 7, kClassShift = 13;
  syscall(SYS_ioprio_set, kWhoThread, 0, (kBestEffortClass << kClassShift) | kLowestLevel);
}

}  // namespace

CacheKeeper::~CacheKeeper() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void CacheKeeper::Start(Work work) {
  if (thread_.joinable()) return;
  thread_ = std::thread([this, work = std::move(work)] {
    RunAtLowPriority();
    Run(work);
    done_ = true;
  });
}

void CacheKeeper::Wait() {
  if (thread_.joinable()) thread_.join();
}

std::optional<std::string> CacheKeeper::TakeReport() {
  if (!done_) return std::nullopt;
  std::lock_guard<std::mutex> lock(mutex_);
  if (reported_ || report_.empty()) return std::nullopt;
  reported_ = true;
  return report_;
}

void CacheKeeper::Run(const Work& work) {
  // Folders an older game made readable by everyone are the player's alone
  // from now on, like the ones made now.
  for (const std::filesystem::path& folder : {work.artFolder, work.soundFolder}) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) continue;
    MakePrivateFolder(folder.parent_path(), true, nullptr);
    MakePrivateFolder(folder, true, nullptr);
  }
  std::string line = "caches kept small";
  if (!work.artFolder.empty()) {
    std::set<uint64_t> art(work.artHashes.begin(), work.artHashes.end());
    for (const std::filesystem::path& svg : work.pictures) {
      if (stop_) return;
      // A picture that cannot be read now has no entries worth keeping.
      if (std::optional<uint64_t> hash = RasterCache::HashFile(svg)) art.insert(*hash);
    }
    CacheRules rules;
    rules.current = [&](const std::string& name) {
      std::optional<uint64_t> hash = RasterCache::EntryContentHash(name);
      return hash && art.contains(*hash);
    };
    rules.kept = [&](const std::string& name) {
      return std::find(work.artFilesKept.begin(), work.artFilesKept.end(), name) != work.artFilesKept.end();
    };
    rules.capBytes = work.artCapBytes;
    line += "; " + PruneCache(work.artFolder, rules, stop_).Describe("pictures") + " (cap " +
            std::to_string(work.artCapBytes >> 20) + " MB)";
  }
  if (!work.soundFolder.empty()) {
    const std::unordered_set<std::string> sounds(work.soundFiles.begin(), work.soundFiles.end());
    CacheRules rules;
    rules.current = [&](const std::string& name) { return sounds.contains(name); };
    line += "; " + PruneCache(work.soundFolder, rules, stop_).Describe("sounds");
  }
  std::lock_guard<std::mutex> lock(mutex_);
  report_ = line;
}

uint64_t CacheKeeper::ArtCapBytes(const char* megabytes, std::string* warning) {
  constexpr uint64_t kLargest = uint64_t{1} << 20;  // a terabyte
  if (!megabytes || !*megabytes) return kDefaultArtCapMegabytes << 20;
  uint64_t value = 0;
  const char* end = megabytes + std::strlen(megabytes);
  auto [stop, ec] = std::from_chars(megabytes, end, value);
  if (ec == std::errc() && stop == end && value <= kLargest) return value << 20;
  if (warning)
    *warning = std::string("SNACKSHIFT_ART_CACHE_MB=") + megabytes + " is not a whole number of megabytes from 0 to " +
               std::to_string(kLargest) + "; the picture cache keeps to " + std::to_string(kDefaultArtCapMegabytes) +
               " MB";
  return kDefaultArtCapMegabytes << 20;
}

}  // namespace snack
