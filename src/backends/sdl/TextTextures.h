#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/raster/TextRasterizer.h"
#include "engine/Render.h"

namespace snack {

// Labels rendered once per (text, box, size, colour, layout, scale) into a
// texture of their own, in their colour, so drawing them needs no colour
// modulation. Counters change text every few seconds, so the oldest unused
// labels are dropped once the textures outgrow their budget.
class TextTextures {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  static constexpr size_t kDefaultBudget = size_t{16} << 20;
  // Labels with no pixels cost no bytes; this bounds how many are remembered.
  static constexpr size_t kMaxEntries = 4096;

  TextTextures(SDL_Renderer* renderer, TextRasterizer& text, size_t budgetBytes = kDefaultBudget);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The label at `scale` device pixels per logical pixel; nullptr when it has
  // no pixels (empty text or box) or could not be made.
  const Entry* Get(const DrawText& t, float scale);

  // A label laid out and rasterised ahead, not on a texture yet.
  struct Rendered {
    std::string key;
    RasterImage image;
  };
  // Rasterises those of `labels` not held yet. It touches no texture, so it
  // may run on another thread while the renderer's thread does other work
  // (but nothing else of this object); Adopt then puts them on textures.
  std::vector<Rendered> RenderAhead(const std::vector<const DrawText*>& labels, float scale) const;
  void Adopt(std::vector<Rendered> rendered);
  // Counts a label got earlier as used this frame, without looking it up.
  void Keep(const Entry* entry);
  // Drops the least recently used labels beyond the budget, keeping every
  // label used since the last call.
  void EndFrame();
  void Clear();

  size_t Bytes() const { return bytes_; }
  size_t Count() const { return entries_.size(); }

 private:
  // An Entry handed out is always a Slot's, so Keep finds its slot at once.
  struct Slot : Entry {
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    std::list<std::string>::iterator age;
  };
  static std::string KeyOf(const DrawText& t, float scale);
  Slot& Add(std::string key, const RasterImage& image);

  SDL_Renderer* renderer_;
  TextRasterizer& text_;
  size_t budget_;
  uint32_t format_;
  std::unordered_map<std::string, Slot> entries_;
  std::list<std::string> byAge_;  // front: least recently used
  size_t bytes_ = 0;
  uint64_t frame_ = 1;
};

}  // namespace snack
