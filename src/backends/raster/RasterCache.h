#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "backends/raster/RasterImage.h"
#include "engine/Render.h"

namespace snack {

// Rasterised pictures kept on disk so the second start of the game skips
// librsvg. An entry is keyed by a hash of the SVG file's bytes and the pixel
// size, so editing a picture simply misses. Entries are raw RGBA behind a
// small header with a checksum: reading one is a single file read, far cheaper
// than rasterising. A damaged entry is treated as a miss and overwritten by
// the next Put.
class RasterCache {
 public:
  explicit RasterCache(std::filesystem::path folder);

  // "art" in the per-user cache folder (GameFolder: $XDG_CACHE_HOME/
  // snackshift/art, else ~/.cache/snackshift/art); empty, with the reason,
  // when there is no home folder.
  static std::filesystem::path DefaultFolder(std::string* error = nullptr);

  const std::filesystem::path& Folder() const { return folder_; }

  // A hit (of either Get) also marks the entry as just used (its access
  // time), so the pruning drops the least recently used entries first.
  std::optional<RasterImage> Get(const std::filesystem::path& svg, int width, int height) const;
  // The same for a picture whose content hash the start learned
  // (SpriteAsset::contentHash), without reading its file again.
  std::optional<RasterImage> Get(const SpriteAsset& sprite, int width, int height) const;
  // Stores `image` as the picture of `svg` at the image's size. Written to a
  // temporary file and renamed, so a crash never leaves half an entry. Returns
  // false when the entry could not be written; the game runs on regardless.
  bool Put(const std::filesystem::path& svg, const RasterImage& image) const;
  bool Put(const SpriteAsset& sprite, const RasterImage& image) const;

  // The names of the entries in the folder now (one listing, no file read),
  // to tell which pictures are there without looking for each.
  std::set<std::string> Entries() const;
  static std::string EntryName(uint64_t contentHash, int width, int height);

  // Where the entry for these SVG bytes at this size lives.
  std::filesystem::path EntryPath(uint64_t contentHash, int width, int height) const;
  // The content hash in the name of an entry's file, or nothing for a file
  // that is no entry: the cache's pruning keeps the current art's.
  static std::optional<uint64_t> EntryContentHash(const std::string& fileName);
  // The SVG file's content hash, or nothing when it cannot be read.
  static std::optional<uint64_t> HashFile(const std::filesystem::path& file);
  // The sprite's content hash as the scan learned it, else its file's.
  static std::optional<uint64_t> HashOf(const SpriteAsset& sprite);
  static uint64_t Hash(const uint8_t* data, size_t size);

 private:
  std::optional<RasterImage> GetEntry(uint64_t contentHash, int width, int height) const;
  // The one place entries are written.
  bool PutEntry(uint64_t contentHash, const RasterImage& image) const;

  std::filesystem::path folder_;
};

}  // namespace snack
