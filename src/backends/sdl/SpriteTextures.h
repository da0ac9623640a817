#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backends/raster/RasterCache.h"
#include "backends/raster/SvgRasterizer.h"
#include "backends/sdl/AtlasPacker.h"
#include "engine/Log.h"
#include "engine/Render.h"

namespace snack {

// How a texture is set to draw. The painter changes a texture's settings
// only when a copy needs others, and reads them here rather than asking SDL.
struct TextureState {
  uint32_t modulation = 0xffffffffu;  // RGBA colour and alpha modulation; all ones: none
  bool blend = true;
};

// Where one rasterised picture lives: a rectangle of a texture, holding the
// picture at exactly `src.w` x `src.h` device pixels.
struct TextureRegion {
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  int textureWidth = 0;
  int textureHeight = 0;
  // Every pixel is fully opaque (backgrounds, panels): drawn untinted it can
  // be copied without blending, far cheaper in software.
  bool opaque = false;
  TextureState* state = nullptr;  // shared by every picture on the texture
};

// Every picture rasterised once per device-pixel size it is drawn at, read
// from the disk cache when a previous run made it, and packed into a few
// large textures (atlas pages): the software renderer draws many pictures
// from one texture several times faster than from many textures.
class SpriteTextures {
 public:
  struct Request {
    const SpriteAsset* sprite = nullptr;
    int width = 0;
    int height = 0;
    // Whether the raster may be kept in the disk cache: not for a picture
    // shown at a changing scale, whose raster is only for this run.
    bool keep = true;
  };

  // Pages are made whole (the software renderer zeroes them), so a small
  // page wastes less memory and start-up time on the last, half-empty one.
  static constexpr int kPageSize = 1024;
  // Pictures larger than this on either side get a texture of their own.
  static constexpr int kLargestPacked = 512;
  // Beyond this side a picture is not rasterised; the backend draws a smaller
  // raster stretched.
  static constexpr int kLargestSide = 4096;
  // Past this many bytes of textures everything is dropped and rebuilt from
  // what is drawn next (window resizes leave rasters of old sizes behind).
  static constexpr size_t kBudgetBytes = size_t{72} << 20;
  // A larger window needs larger pictures: the backend raises the budget to
  // fit the whole art at the window's scale.
  void SetBudget(size_t bytes) { budget_ = bytes; }

  // `cache` may be null (no disk cache). `threads` 0 means one per core the
  // process may use.
  SpriteTextures(SDL_Renderer* renderer, RasterCache* cache, int threads = 0);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Rasterises (or reads from the disk cache) every request not held yet,
  // spread over the threads, then uploads them. A picture that cannot be
  // made is remembered as failed and not tried again; its message (naming the
  // file and the problem) is added to `problems`.
  //
  // With `check` set (start-up, after the scan proved every picture good)
  // nothing is loaded or drawn: the disk cache is listed once, and a picture
  // it lacks is rasterised one at a time on a low-priority thread into it, so
  // the screens that draw it later read it from there. Start-up reads no
  // picture the first screens do not draw, nor holds them all at once.
  //
  // With `shown` (the pictures the frame draws), a large picture (one with a
  // texture of its own, such as a screen's background) that the frame no
  // longer draws is let go before another large one is made: it is read
  // back from the disk cache if it is drawn again.
  void Prepare(const std::vector<Request>& requests, std::vector<std::string>* problems, bool check = false,
               const std::set<const SpriteAsset*>* shown = nullptr);
  // Waits until the low-priority thread has put every checked picture in the
  // disk cache (tests).
  void WaitForBackground();
  // Stops the low-priority thread from writing anything more: a picture
  // being written to the disk cache is finished first, one being rasterised
  // is dropped. The thread is not waited for.
  void StopBackground();

  const TextureRegion* Find(const SpriteAsset* sprite, int width, int height) const;
  // The held raster of `sprite` closest in size to width x height, for
  // drawing stretched while the exact one is not made yet.
  const TextureRegion* FindNearest(const SpriteAsset* sprite, int width, int height) const;
  // The smallest held raster of `sprite` at least width x height, to draw
  // it scaled down; null when none is that large.
  const TextureRegion* FindAtLeast(const SpriteAsset* sprite, int width, int height) const;
  bool Failed(const SpriteAsset* sprite, int width, int height) const;
  // Whether a raster of `sprite` has been made, and if so, its one colour
  // (straight RGBA) when every pixel of it is the same: such a picture (a
  // dimming layer) looks the same drawn as a filled rectangle at any size.
  // Null while nothing is known; an empty optional for a picture of many
  // colours.
  const std::optional<std::array<uint8_t, 4>>* Uniform(const SpriteAsset* sprite) const;
  // Whether any size of this picture is held.
  bool HasAny(const SpriteAsset* sprite) const;

  // After the renderer lost its textures: forget everything.
  void Clear();

  // Counts the times everything was dropped, so users of texture handles
  // know when theirs went stale.
  int Generation() const { return generation_; }

  size_t Bytes() const { return bytes_; }
  size_t PageCount() const { return pages_.size(); }
  size_t PictureCount() const { return regions_.size(); }
  // Pictures read from the disk cache / rasterised since construction.
  int CacheHits() const { return cacheHits_; }
  // Pictures found good in the disk cache and left there until drawn.
  int CacheChecks() const { return cacheChecks_; }
  int Rasterised() const { return rasterised_; }
  // Of those, the ones made only for this run (not kept in the disk cache).
  int RasterisedPassing() const { return passing_; }
  // Pictures the low-priority thread rasterised into the disk cache.
  int BackgroundRasterised() const { return background_; }

 private:
  struct Key {
    const SpriteAsset* sprite;
    int width;
    int height;
    auto operator<=>(const Key&) const = default;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    TextureState state;
    AtlasPacker packer{kPageSize, 1};
  };
  void Upload(const Key& key, const RasterImage& image, std::vector<std::string>* problems);
  static bool Large(const Key& key) { return key.width > kLargestPacked || key.height > kLargestPacked; }
  void LetGoOfLarge(const std::set<const SpriteAsset*>& shown);
  void StartBackground(std::vector<Key> keys);
  void Check(const std::vector<Key>& todo, std::vector<std::string>* problems);

  SDL_Renderer* renderer_;
  RasterCache* cache_;
  int threads_;
  uint32_t format_;
  bool softwareRenderer_ = false;
  std::vector<std::unique_ptr<Page>> pages_;
  // Pictures too large for a page, each a page of its own.
  std::vector<std::unique_ptr<Page>> ownTextures_;
  std::map<Key, TextureRegion> regions_;
  std::map<Key, bool> failed_;
  std::map<const SpriteAsset*, std::optional<std::array<uint8_t, 4>>> uniform_;
  size_t bytes_ = 0;
  size_t budget_ = kBudgetBytes;
  int generation_ = 0;
  int cacheHits_ = 0;
  int cacheChecks_ = 0;
  int rasterised_ = 0;
  std::atomic<int> passing_{0};
  std::thread background_thread_;
  std::atomic<bool> stop_{false};
  std::mutex writing_;  // held by the low-priority thread while it writes a cache entry
  std::atomic<int> background_{0};
};

}  // namespace snack
