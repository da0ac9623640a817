#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Json.h"

namespace snack {

// A file of events, one JSON object a line, kept as carefully as the
// preference store: each line goes down in one write and is synced before
// Append returns, and the file never grows past its cap: when the next line
// would not fit, the older half of the lines goes, through a new file renamed
// over the old one (FileWriter), so a crash leaves either the old or the new
// file. A line torn by a crash mid-write goes the same way before the next
// one is added. A file that is a symbolic link, not a regular file or has
// other names (hard links) is refused: nothing is written to it.
class AnalyticsFile {
 public:
  static constexpr uintmax_t kDefaultCap = 1024 * 1024;

  explicit AnalyticsFile(std::filesystem::path file, uintmax_t capBytes = kDefaultCap);

  // Adds `event` as one line. False with the reason (naming the file) when it
  // could not be written; the file is left as it was.
  bool Append(const Json& event, std::string* error);
  const std::filesystem::path& File() const { return file_; }

  struct Contents {
    std::vector<Json> events;  // every whole line that holds a JSON object, oldest first
    int damaged = 0;           // lines that do not, a torn last line included
  };
  // Reads whatever the file holds; a missing file holds nothing.
  static Contents Read(const std::filesystem::path& file);

 private:
  // Puts a new file holding `bytes` in place of the old one.
  bool Rewrite(const std::string& bytes, std::string* error);

  std::filesystem::path file_;
  uintmax_t cap_;
  bool checked_ = false;  // the end of the file was looked at for a torn line since the last failed write
};

}  // namespace snack
