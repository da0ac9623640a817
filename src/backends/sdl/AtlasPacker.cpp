#include "backends/sdl/AtlasPacker.h"

namespace snack {

AtlasPacker::AtlasPacker(int size, int padding) : size_(size), padding_(padding), nextY_(padding) {}

std::optional<PixelRect> AtlasPacker::Place(int w, int h) {
  if (w <= 0 || h <= 0 || w + 2 * padding_ > size_ || h + 2 * padding_ > size_) return std::nullopt;
  // The shelf wasting the least height wins, so a short picture does not
  // take a row meant for tall ones.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    if (shelf.height < h || shelf.nextX + w + padding_ > size_) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    if (nextY_ + h + padding_ > size_) return std::nullopt;
    shelves_.push_back(Shelf{nextY_, h, padding_});
    nextY_ += h + padding_;
    best = &shelves_.back();
  }
  PixelRect r{best->nextX, best->y, w, h};
  best->nextX += w + padding_;
  usedArea_ += static_cast<long long>(w) * h;
  return r;
}

double AtlasPacker::Used() const { return static_cast<double>(usedArea_) / (static_cast<double>(size_) * size_); }

void AtlasPacker::Clear() {
  shelves_.clear();
  nextY_ = padding_;
  usedArea_ = 0;
}

}  // namespace snack
