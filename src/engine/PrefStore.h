#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace snack {

// The game's only persistent data: 32-bit integers under text keys.
//
// The file is plain text so a player can read and diff it:
//
//   snackshift-prefs 1
//   <key>\t<value>          one line per key, sorted by key
//   end <count> <checksum>
//
// Keys are any bytes; backslash, tab, line breaks and other control bytes
// are written as \\, \t, \n, \r or \xHH. Values are decimal. The checksum is
// FNV-1a (64-bit) over every byte before the "end" line, as 16 lowercase hex
// digits, and the file ends with a newline after it, so a truncated or
// altered file is caught on load.
class PrefStore {
 public:
  using Entries = std::vector<std::pair<std::string, int32_t>>;

  // Does not touch the file until Load.
  PrefStore(std::filesystem::path file, Log& log);

  // Replaces the contents with the file's. A missing file is an empty store.
  // A file that cannot be read or understood is renamed to
  // "<name>.damaged-<YYYYMMDD-HHMMSS>" (with -2, -3 ... when taken) so the
  // player's data is never lost, with one warning naming both paths, and the
  // store starts empty. If it cannot even be renamed, the store starts empty
  // and refuses to flush so the damaged file is never overwritten.
  void Load();

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  // Only a new key or a changed value makes the store dirty.
  void SetInt(std::string_view key, int32_t value);

  // Writes the file if anything changed since the last successful flush.
  // The write is atomic (write "<file>.tmp", fsync, rename over the file,
  // fsync the folder), so a crash leaves either the old or the new file.
  // On failure the error names the path and the reason, the data stays in
  // memory, the store stays dirty, and the result is false.
  bool Flush();
  bool Dirty() const;

  Entries All() const;
  const std::filesystem::path& File() const;
  // Files written so far by Flush (tests: a clean flush writes nothing).
  int FlushWrites() const;

  // The file text for the given entries, in the given order.
  static std::string Format(const Entries& entries);
  // Reads file text into entries sorted by key. On damage returns nothing
  // and sets `problem` to what is wrong, with the line number.
  static std::optional<Entries> Parse(std::string_view text, std::string& problem);

 private:
  Entries::const_iterator Find(std::string_view key) const;
  void SetAside(const std::string& problem);

  std::filesystem::path file_;
  Log& log_;
  Entries entries_;
  bool dirty_ = false;
  // Set when a damaged file could not be moved aside: flushing would destroy it.
  bool keepOffFile_ = false;
  int flushWrites_ = 0;
};

}  // namespace snack
