#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace snack {

// What one cache folder may keep.
struct CacheRules {
  // Whether a file of the folder is an entry of the current assets. Every
  // other file goes, except an unfinished write (a name holding ".tmp")
  // younger than kUnfinishedSeconds: another copy of the game may be
  // writing it.
  std::function<bool(const std::string& fileName)> current;
  // Files of the cache's own that are no entry (an index of it): never
  // removed, and not counted under the cap.
  std::function<bool(const std::string& fileName)> kept;
  // The current entries' total size, in bytes, is brought under this,
  // the least recently used (read or written) going first.
  uint64_t capBytes = std::numeric_limits<uint64_t>::max();

  static constexpr int64_t kUnfinishedSeconds = 3600;
};

// What a prune did, for the log.
struct PruneReport {
  int removedOther = 0;   // entries of other assets, and abandoned writes
  int removedOldest = 0;  // current entries, least recently used first, over the cap
  int kept = 0;
  uint64_t bytesBefore = 0;  // every file of the folder
  uint64_t bytesAfter = 0;   // what is left
  bool stopped = false;      // asked to stop before it was done
  std::string problem;       // the folder could not be listed

  // "art: 80.0 MB -> 60.0 MB, 3 files of other art and 12 least recently used removed"
  std::string Describe(const std::string& cache) const;
};

// Keeps a cache folder to the rules: looks at each file once (its size and
// when it was last read or written, the later of its access and modification
// times), removes what is not current, then the least recently used
// current entries until the rest fits under the cap. Subfolders are left
// alone. Between files it looks at `stop` and, when set, leaves the rest for
// the next time. Removing an entry only ever costs making it again.
PruneReport PruneCache(const std::filesystem::path& folder, const CacheRules& rules, const std::atomic<bool>& stop);

}  // namespace snack
