#include "backends/sdl/SpriteTextures.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "backends/sdl/TextureUpload.h"
#include "engine/UsableCores.h"

namespace snack {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, RasterCache* cache, int threads)
    : renderer_(renderer),
      cache_(cache),
      threads_(threads > 0 ? threads : UsableCores()),
      format_(TextureUpload::PreferredFormat(renderer)) {
  SDL_RendererInfo info;
  softwareRenderer_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SpriteTextures::~SpriteTextures() {
  // The background thread reads this between pictures, so the join waits for at most the one in
  // hand. It must end before the members it uses are destroyed.
  stop_ = true;
  if (background_thread_.joinable()) background_thread_.join();
  Clear();
}

void SpriteTextures::WaitForBackground() {
  if (background_thread_.joinable()) background_thread_.join();
}

void SpriteTextures::StopBackground() {
  std::lock_guard<std::mutex> writing(writing_);
  stop_ = true;
}

void SpriteTextures::StartBackground(std::vector<Key> keys) {
  if (keys.empty() || !cache_ || background_thread_.joinable()) return;
  RasterCache* cache = cache_;
  background_thread_ = std::thread([this, cache, keys = std::move(keys)] {
    // The game's own frames come first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
    SvgRasterizer svg;
    for (const Key& k : keys) {
      if (stop_) return;
      std::optional<uint64_t> hash = RasterCache::HashOf(*k.sprite);
      std::error_code ec;
      if (hash && std::filesystem::is_regular_file(cache->EntryPath(*hash, k.width, k.height), ec)) continue;
      std::optional<RasterImage> image = svg.Rasterize(k.sprite->file, k.width, k.height, nullptr);
      std::lock_guard<std::mutex> writing(writing_);
      if (stop_) return;
      if (image && cache->Put(*k.sprite, *image)) ++background_;
    }
    // What the rasterising left in the middle of the heap goes back to the
    // system.
    malloc_trim(0);
  });
}

// failed_ is kept, so pictures that could not be made are not tried again. The raised generation_
// is the sign that earlier region pointers are dead.
void SpriteTextures::Clear() {
  for (auto& page : pages_) SDL_DestroyTexture(page->texture);
  for (auto& own : ownTextures_) SDL_DestroyTexture(own->texture);
  pages_.clear();
  ownTextures_.clear();
  regions_.clear();
  bytes_ = 0;
  ++generation_;
}

const TextureRegion* SpriteTextures::Find(const SpriteAsset* sprite, int width, int height) const {
  auto it = regions_.find(Key{sprite, width, height});
  return it == regions_.end() ? nullptr : &it->second;
}

bool SpriteTextures::Failed(const SpriteAsset* sprite, int width, int height) const {
  return failed_.contains(Key{sprite, width, height});
}

const std::optional<std::array<uint8_t, 4>>* SpriteTextures::Uniform(const SpriteAsset* sprite) const {
  auto it = uniform_.find(sprite);
  return it == uniform_.end() ? nullptr : &it->second;
}

bool SpriteTextures::HasAny(const SpriteAsset* sprite) const {
  // Relies on keys sorting by sprite first: size 0x0 comes before any real size, so the first
  // entry found is this sprite's if it has one.
  auto it = regions_.lower_bound(Key{sprite, 0, 0});
  return it != regions_.end() && it->first.sprite == sprite;
}

const TextureRegion* SpriteTextures::FindAtLeast(const SpriteAsset* sprite, int width, int height) const {
  const TextureRegion* best = nullptr;
  long long bestArea = 0;
  for (auto it = regions_.lower_bound(Key{sprite, 0, 0}); it != regions_.end() && it->first.sprite == sprite; ++it) {
    if (it->first.width < width || it->first.height < height) continue;
    long long area = static_cast<long long>(it->first.width) * it->first.height;
    if (!best || area < bestArea) {
      best = &it->second;
      bestArea = area;
    }
  }
  return best;
}

// Nearest means the smallest sum of width and height differences. For 100x50, a 90x50 raster (10)
// beats a 100x70 one (20); on a tie the earlier key stays. Null when the sprite has no raster at
// all.
const TextureRegion* SpriteTextures::FindNearest(const SpriteAsset* sprite, int width, int height) const {
  const TextureRegion* best = nullptr;
  long long bestDistance = 0;
  for (auto it = regions_.lower_bound(Key{sprite, 0, 0}); it != regions_.end() && it->first.sprite == sprite; ++it) {
    long long d = std::llabs(static_cast<long long>(it->first.width) - width) +
                  std::llabs(static_cast<long long>(it->first.height) - height);
    if (!best || d < bestDistance) {
      best = &it->second;
      bestDistance = d;
    }
  }
  return best;
}

void SpriteTextures::Prepare(const std::vector<Request>& requests, std::vector<std::string>* problems, bool check,
                             const std::set<const SpriteAsset*>* shown) {
  std::vector<Key> todo;
  std::vector<bool> keep;  // per todo: may go to the disk cache
  std::set<Key> seen;
  for (const Request& r : requests) {
    Key key{r.sprite, r.width, r.height};
    if (!r.sprite || regions_.contains(key) || failed_.contains(key) || !seen.insert(key).second) continue;
    todo.push_back(key);
    keep.push_back(r.keep);
  }
  if (todo.empty()) return;

  if (shown && !check && std::any_of(todo.begin(), todo.end(), Large)) LetGoOfLarge(*shown);
  size_t incoming = 0;
  for (const Key& k : todo) incoming += static_cast<size_t>(k.width) * k.height * 4;
  if (!check && bytes_ + incoming > budget_ && bytes_ > 0) Clear();

  struct Result {
    std::optional<RasterImage> image;
    std::string error;
    bool fromCache = false;
  };
  if (check) return Check(todo, problems);
  // Some pictures per thread at a time: a batch's rasters are held only
  // until they are on their textures (each batch starts its threads anew).
  size_t batch = static_cast<size_t>(std::max(16, threads_ * 8));
  for (size_t from = 0; from < todo.size(); from += batch) {
    size_t count = std::min(batch, todo.size() - from);
    std::vector<Result> results(count);
    std::atomic<size_t> next{0};
    auto work = [&] {
      SvgRasterizer svg;
      for (size_t i = next++; i < count; i = next++) {
        const Key& k = todo[from + i];
        Result& out = results[i];
        if (k.width > kLargestSide || k.height > kLargestSide) {
          out.error = k.sprite->file.string() + ": drawn too large (" + std::to_string(k.width) + "x" +
                      std::to_string(k.height) + " pixels)";
          continue;
        }
        if (cache_) {
          out.image = cache_->Get(*k.sprite, k.width, k.height);
          if (out.image) {
            out.fromCache = true;
            continue;
          }
        }
        out.image = svg.Rasterize(k.sprite->file, k.width, k.height, &out.error);
        if (out.image && cache_ && keep[from + i]) cache_->Put(*k.sprite, *out.image);
        if (out.image && !keep[from + i]) ++passing_;
      }
    };
    int workers = std::min<int>(threads_, static_cast<int>(count));
    std::vector<std::thread> pool;
    for (int i = 1; i < workers; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    for (size_t i = 0; i < count; ++i) {
      Result& r = results[i];
      const Key& key = todo[from + i];
      if (!r.image) {
        failed_[key] = true;
        if (problems) problems->push_back("picture \"" + key.sprite->name + "\": " + r.error);
        continue;
      }
      ++(r.fromCache ? cacheHits_ : rasterised_);
      Upload(key, *r.image, problems);
      r.image.reset();
    }
  }
}

void SpriteTextures::Check(const std::vector<Key>& todo, std::vector<std::string>* problems) {
  // The scan proved every picture good; what is left is to tell which are in
  // the disk cache, from one listing of it, and to have the others made there.
  std::set<std::string> entries = cache_ ? cache_->Entries() : std::set<std::string>{};
  std::vector<Key> later;
  for (const Key& k : todo) {
    if (k.width > kLargestSide || k.height > kLargestSide) {
      failed_[k] = true;
      if (problems)
        problems->push_back("picture \"" + k.sprite->name + "\": " + k.sprite->file.string() + ": drawn too large (" +
                            std::to_string(k.width) + "x" + std::to_string(k.height) + " pixels)");
      continue;
    }
    std::optional<uint64_t> hash = cache_ ? RasterCache::HashOf(*k.sprite) : std::nullopt;
    if (hash && entries.contains(cache_->EntryName(*hash, k.width, k.height)))
      ++cacheChecks_;
    else
      later.push_back(k);
  }
  StartBackground(std::move(later));
}

void SpriteTextures::LetGoOfLarge(const std::set<const SpriteAsset*>& shown) {
  bool dropped = false;
  for (auto it = regions_.begin(); it != regions_.end();) {
    if (!Large(it->first) || shown.contains(it->first.sprite)) {
      ++it;
      continue;
    }
    SDL_Texture* texture = it->second.texture;
    std::erase_if(ownTextures_, [&](const std::unique_ptr<Page>& own) { return own->texture == texture; });
    SDL_DestroyTexture(texture);
    bytes_ -= static_cast<size_t>(it->first.width) * it->first.height * 4;
    it = regions_.erase(it);
    dropped = true;
  }
  // Whoever kept a handle to one of them must look again.
  if (dropped) ++generation_;
}

void SpriteTextures::Upload(const Key& key, const RasterImage& image, std::vector<std::string>* problems) {
  std::string error;
  bool opaque = true;
  for (size_t i = 3; i < image.rgba.size() && opaque; i += 4) opaque = image.rgba[i] == 255;
  if (!uniform_.contains(key.sprite) && !image.rgba.empty()) {
    std::array<uint8_t, 4> first{image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]};
    bool same = true;
    for (size_t i = 4; i < image.rgba.size() && same; i += 4) same = std::memcmp(&image.rgba[i], first.data(), 4) == 0;
    uniform_[key.sprite] = same ? std::optional(first) : std::nullopt;
  }
  auto fail = [&] {
    failed_[key] = true;
    if (problems) problems->push_back("picture \"" + key.sprite->name + "\": " + error);
  };
  if (image.width > kLargestPacked || image.height > kLargestPacked) {
    SDL_Texture* texture = TextureUpload::Create(renderer_, format_, image, &error);
    if (!texture) return fail();
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto own = std::make_unique<Page>();
    own->texture = texture;
    bytes_ += image.rgba.size();
    regions_[key] = TextureRegion{
        texture, SDL_Rect{0, 0, image.width, image.height}, image.width, image.height, opaque, &own->state};
    ownTextures_.push_back(std::move(own));
    return;
  }
  std::optional<PixelRect> spot;
  Page* page = nullptr;
  for (auto& p : pages_) {
    if ((spot = p->packer.Place(image.width, image.height))) {
      page = p.get();
      break;
    }
  }
  if (!page) {
    auto fresh = std::make_unique<Page>();
    fresh->texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!fresh->texture) {
      error = std::string("cannot make an atlas texture: ") + SDL_GetError();
      return fail();
    }
    SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
    // A fresh texture's pixels are undefined on a GPU (the software
    // renderer's start zeroed); the gaps between pictures must be clear.
    if (!softwareRenderer_) {
      std::vector<uint32_t> zeros(static_cast<size_t>(kPageSize) * kPageSize, 0);
      SDL_UpdateTexture(fresh->texture, nullptr, zeros.data(), kPageSize * 4);
    }
    bytes_ += static_cast<size_t>(kPageSize) * kPageSize * 4;
    spot = fresh->packer.Place(image.width, image.height);
    pages_.push_back(std::move(fresh));
    page = pages_.back().get();
  }
  TextureUpload::Update(page->texture, format_, spot->x, spot->y, image);
  SDL_Rect rect{spot->x, spot->y, spot->w, spot->h};
  regions_[key] = TextureRegion{page->texture, rect, kPageSize, kPageSize, opaque, &page->state};
}

}  // namespace snack
