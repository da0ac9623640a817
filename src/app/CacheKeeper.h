#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace snack {

// Keeps the disk caches small: the picture cache holds only entries of the
// current art, under a size cap, the least recently used going first; the
// sound cache holds only the renders of the current recipes. The work runs
// once, on a thread of its own at the lowest priority, so it takes next to
// no time from the game's frames; the app starts it once the first frame is
// shown.
class CacheKeeper {
 public:
  // The picture cache's cap when SNACKSHIFT_ART_CACHE_MB does not say.
  static constexpr uint64_t kDefaultArtCapMegabytes = 64;

  struct Work {
    std::filesystem::path artFolder;  // empty: no picture cache
    // The current art: the content hashes the start learned, and the SVG
    // files of the pictures whose hash it did not.
    std::vector<uint64_t> artHashes;
    std::vector<std::filesystem::path> pictures;
    std::vector<std::string> artFilesKept;  // files of the picture cache that are no entry (its index)
    uint64_t artCapBytes = kDefaultArtCapMegabytes << 20;
    std::filesystem::path soundFolder;    // empty: no sound cache
    std::vector<std::string> soundFiles;  // the current recipes' renders
  };

  CacheKeeper() = default;
  // Asks the work to stop between two files and waits for it.
  ~CacheKeeper();
  CacheKeeper(const CacheKeeper&) = delete;
  CacheKeeper& operator=(const CacheKeeper&) = delete;

  // Starts the work; a keeper works once.
  void Start(Work work);
  bool Started() const { return thread_.joinable(); }
  // Waits until the work is done.
  void Wait();
  // Once the work is done, one line saying what it did, for the log; then
  // nothing again.
  std::optional<std::string> TakeReport();

  // The cap in bytes from SNACKSHIFT_ART_CACHE_MB (a whole number of MiB,
  // 0 keeping no pictures between runs); unset or empty gives the default,
  // and anything else the default with a `warning`.
  static uint64_t ArtCapBytes(const char* megabytes, std::string* warning);

 private:
  void Run(const Work& work);

  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::string report_;
  bool reported_ = false;
  std::thread thread_;
};

}  // namespace snack
