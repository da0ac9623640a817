#include "backends/raster/RasterCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/UserFolders.h"

namespace snack {

namespace {

// Pixels stored under another marker are refused, so a change to the header's layout or to what
// the pixel bytes mean needs a new marker; the checksum alone would still accept old entries.
constexpr std::array<char, 8> kMagic = {'S', 'N', 'K', 'R', 'A', 'S', 'T', '1'};

struct EntryHeader {
  std::array<char, 8> magic;
  uint32_t width;
  uint32_t height;
  uint64_t contentHash;
  uint64_t pixelHash;
};
// The header is written and read as raw memory, so it must have no padding: 8 + 4 + 4 + 8 + 8 =
// 32.
static_assert(sizeof(EntryHeader) == 32);

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// For a given h, different words give different results, because the xor, the rotation and both
// odd multiplications can be undone.
uint64_t Mix(uint64_t h, uint64_t word) {
  h ^= word * 0x9E3779B97F4A7C15ull;
  h = (h << 31) | (h >> 33);
  return h * 0xBF58476D1CE4E5B9ull;
}

std::string Hex(uint64_t v) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(v));
  return buffer;
}

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path RasterCache::DefaultFolder(std::string* error) { return CacheFolder("art", error); }

uint64_t RasterCache::Hash(const uint8_t* data, size_t size) {
  // Four independent lanes keep the multiplier busy; a cache entry is hashed
  // on every read, so this has to run at memory speed.
  uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  // For 45 bytes, one round takes 32, the word loop takes 8 and the tail the last 5.
  size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    for (int l = 0; l < 4; ++l) {
      uint64_t word;
      std::memcpy(&word, data + i + l * 8, 8);
      lanes[l] = Mix(lanes[l], word);
    }
  }
  uint64_t h = Mix(lanes[0], lanes[1]) ^ Mix(lanes[2], lanes[3]);
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    h = Mix(h, word);
  }
  uint64_t tail = 0;
  // The guard skips the copy when nothing is left, which also covers empty input with a null
  // pointer.
  if (size > i) std::memcpy(&tail, data + i, size - i);
  h = Mix(h, tail);
  // The tail is padded with zeros, so the size is mixed in to tell "a" from "a" followed by a zero
  // byte.
  h = Mix(h, size);
  h ^= h >> 29;
  return h;
}

std::optional<uint64_t> RasterCache::HashFile(const std::filesystem::path& file) {
  FilePtr f(std::fopen(file.c_str(), "rb"));
  if (!f) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  // fread returns 0 both at the end and on an error; without this test a partly read file would
  // get a hash.
  if (std::ferror(f.get())) return std::nullopt;
  return Hash(bytes.data(), bytes.size());
}

std::optional<uint64_t> RasterCache::HashOf(const SpriteAsset& sprite) {
  if (sprite.contentHash) return sprite.contentHash;
  return HashFile(sprite.file);
}

std::string RasterCache::EntryName(uint64_t contentHash, int width, int height) {
  return Hex(contentHash) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".px";
}

std::filesystem::path RasterCache::EntryPath(uint64_t contentHash, int width, int height) const {
  return folder_ / EntryName(contentHash, width, height);
}

std::optional<uint64_t> RasterCache::EntryContentHash(const std::string& fileName) {
  unsigned long long hash = 0;
  int width = 0, height = 0;
  if (std::sscanf(fileName.c_str(), "%16llx-%dx%d.px", &hash, &width, &height) != 3) return std::nullopt;
  // Only a name exactly as EntryPath writes it.
  if (EntryName(hash, width, height) != fileName) return std::nullopt;
  return hash;
}

std::set<std::string> RasterCache::Entries() const {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

std::optional<RasterImage> RasterCache::Get(const std::filesystem::path& svg, int width, int height) const {
  if (width <= 0 || height <= 0) return std::nullopt;
  auto contentHash = HashFile(svg);
  if (!contentHash) return std::nullopt;
  return GetEntry(*contentHash, width, height);
}

std::optional<RasterImage> RasterCache::Get(const SpriteAsset& sprite, int width, int height) const {
  if (width <= 0 || height <= 0) return std::nullopt;
  auto contentHash = HashOf(sprite);
  if (!contentHash) return std::nullopt;
  return GetEntry(*contentHash, width, height);
}

bool RasterCache::Put(const std::filesystem::path& svg, const RasterImage& image) const {
  auto contentHash = HashFile(svg);
  return contentHash && PutEntry(*contentHash, image);
}

bool RasterCache::Put(const SpriteAsset& sprite, const RasterImage& image) const {
  auto contentHash = HashOf(sprite);
  return contentHash && PutEntry(*contentHash, image);
}

std::optional<RasterImage> RasterCache::GetEntry(uint64_t contentHash, int width, int height) const {
  FilePtr f(std::fopen(EntryPath(contentHash, width, height).c_str(), "rb"));
  if (!f) return std::nullopt;
  EntryHeader header;
  if (std::fread(&header, sizeof header, 1, f.get()) != 1) return std::nullopt;
  if (header.magic != kMagic || header.width != static_cast<uint32_t>(width) ||
      header.height != static_cast<uint32_t>(height) || header.contentHash != contentHash)
    return std::nullopt;
  RasterImage image(width, height);
  if (std::fread(image.rgba.data(), 1, image.rgba.size(), f.get()) != image.rgba.size()) return std::nullopt;
  // Trailing bytes mean the entry is not what this code wrote.
  if (std::fgetc(f.get()) != EOF) return std::nullopt;
  if (Hash(image.rgba.data(), image.rgba.size()) != header.pixelHash) return std::nullopt;
  const timespec used[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
  ::futimens(::fileno(f.get()), used);
  return image;
}

bool RasterCache::PutEntry(uint64_t contentHash, const RasterImage& image) const {
  if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return false;
  std::error_code ec;
  if (!MakePrivateFolder(folder_, false, nullptr)) return false;

  std::filesystem::path final = EntryPath(contentHash, image.width, image.height);
  EntryHeader header{kMagic, static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), contentHash,
                     Hash(image.rgba.data(), image.rgba.size())};
  // A cache entry torn by a power cut fails its check and is made again, so
  // it need not wait for the disk.
  FileWriter writer;
  FileWriter::Pending entry;
  if (!writer.Begin(final, entry, nullptr, FileWriter::Durability::Unsynced)) return false;
  entry.Write(std::string_view(reinterpret_cast<const char*>(&header), sizeof header));
  entry.Write(std::string_view(reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size()));
  if (!entry.Commit(nullptr)) return false;
  return true;
}

}  // namespace snack
