#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/Assets.h"

namespace snack {

// What earlier starts learned of each picture file, so that a start reads
// only the pictures that are new or changed since: a file is known by its
// path, size, inode and modification and change times (as version control
// tools tell an unchanged file), and remembered with its natural size and
// content hash once it was read whole and proven good (ReadPicture). A file
// changed in the last two seconds is not remembered, since a change within
// the file system's clock step would not show. Kept in the user's cache
// folder; a missing or damaged index only means every picture is read again.
class PictureIndex {
 public:
  // How long a file must have been left alone to be remembered.
  static constexpr std::chrono::nanoseconds kSettled = std::chrono::seconds(2);

  // `file` empty: nothing is remembered, every picture is read whole.
  explicit PictureIndex(std::filesystem::path file, std::chrono::nanoseconds settled = kSettled);

  // "pictures.index" in the per-user picture cache folder (beside the
  // rasterised pictures); empty when there is none.
  static std::filesystem::path DefaultFile();

  // A picture's facts: from the index when its file is unchanged, else read
  // whole, checked and remembered. False with "FILE: what is wrong".
  bool Read(const std::filesystem::path& svg, PictureFacts* facts, std::string* error);
  // Read, for AssetCatalog::ScanArt; the index must outlive the scan.
  PictureReader Reader();

  // Writes the index when this start learned a picture or no longer saw one
  // it knew: only the pictures read this start are kept. Written aside and
  // renamed over the old one. False when it could not be written (the game
  // runs on; the next start reads the pictures again).
  bool Save();

  // Pictures read whole (not known, or changed) since construction.
  int ReadWhole() const { return readWhole_; }

 private:
  struct Entry {
    uint64_t size = 0;
    uint64_t inode = 0;
    int64_t modified = 0;  // nanoseconds since 1970
    int64_t changed = 0;
    PictureFacts facts;
  };
  void Load();

  std::filesystem::path file_;
  int64_t settled_;                     // nanoseconds
  std::map<std::string, Entry> known_;  // from the file, by absolute path
  std::map<std::string, Entry> seen_;   // read this start
  bool learned_ = false;
  int readWhole_ = 0;
};

}  // namespace snack
