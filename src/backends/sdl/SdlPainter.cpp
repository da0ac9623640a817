#include "backends/sdl/SdlPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

namespace snack {

namespace {

float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Unit(v) * 255.0f)); }

bool Finite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.w > 0 && a.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

float FillAmount(const DrawSprite& s) {
  return std::isfinite(s.fillAmount) ? std::clamp(s.fillAmount, 0.0f, 1.0f) : 1.0f;
}

bool Filled(const DrawSprite& s) {
  return (s.fill == FillMethod::Horizontal || s.fill == FillMethod::Vertical || s.fill == FillMethod::Radial360) &&
         FillAmount(s) < 1.0f;
}

// The raster size a picture placed at w x h is drawn from: its own size,
// or for a picture zoomed past the largest raster, a smaller one stretched.
std::pair<int, int> RasterSize(int w, int h) {
  int side = SpriteTextures::kLargestSide;
  if (w <= side && h <= side) return {w, h};
  double shrink = static_cast<double>(side) / std::max(w, h);
  return {std::max(1, static_cast<int>(w * shrink)), std::max(1, static_cast<int>(h * shrink))};
}

// Where a ray from the centre at `turns` (clockwise from straight up on a
// y-down screen) leaves the unit square, in 0..1 coordinates.
SDL_FPoint SquareEdge(double turns) {
  double a = turns * 2 * std::numbers::pi;
  double dx = std::sin(a), dy = -std::cos(a);
  double reach = 0.5 / std::max(std::fabs(dx), std::fabs(dy));
  return {static_cast<float>(0.5 + dx * reach), static_cast<float>(0.5 + dy * reach)};
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts) {}

void SdlPainter::Plan(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems) {
  places_.assign(list.commands.size(), PixelRect{});
  sizes_.clear();
  std::vector<SpriteTextures::Request> wanted;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const auto* s = std::get_if<snack::DrawSprite>(&list.commands[i]);
    if (!s || !s->sprite || !Finite(s->dst) || !(s->dst.w > 0) || !(s->dst.h > 0)) continue;
    if (Filled(*s) && FillAmount(*s) <= 0) continue;
    if (!(Unit(s->tint.a) > 0)) continue;
    PixelRect place = box.Snap(s->dst);
    if (!Overlaps(place, view_)) continue;
    places_[i] = place;
    auto [rw, rh] = RasterSize(place.w, place.h);
    auto key = std::make_tuple(s->sprite, rw, rh);
    sizes_.insert(key);
    if (sprites_.Find(s->sprite, rw, rh) || sprites_.Failed(s->sprite, rw, rh)) continue;
    if (!sprites_.HasAny(s->sprite) || lastSizes_.contains(key)) {
      wanted.push_back({s->sprite, rw, rh});
    } else {
      provisional_ = true;
    }
  }
  sprites_.Prepare(wanted, problems);
}

void SdlPainter::Paint(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems) {
  provisional_ = false;
  modulatedDraws_ = 0;
  recorded_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (box.Empty()) return;

  RectF v = box.View();
  view_ = PixelRect{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.w), static_cast<int>(v.h)};
  SDL_Rect clip{view_.x, view_.y, view_.w, view_.h};
  // The clear colour is seen over black, as in a screenshot.
  float a = Unit(list.clear.a);
  SDL_SetRenderDrawColor(renderer_, Byte(list.clear.r * a), Byte(list.clear.g * a), Byte(list.clear.b * a), 255);
  SDL_RenderFillRect(renderer_, &clip);
  SDL_RenderSetClipRect(renderer_, &clip);

  Plan(list, box, problems);
  if (sprites_.Generation() != spritesGeneration_) {
    modulation_.clear();
    unblended_.clear();
    spritesGeneration_ = sprites_.Generation();
  }
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& command = list.commands[i];
    if (const auto* s = std::get_if<snack::DrawSprite>(&command)) {
      if (places_[i].w > 0) DrawSprite(*s, places_[i]);
    } else if (const auto* t = std::get_if<snack::DrawText>(&command)) {
      DrawText(*t, box);
    } else if (const auto* r = std::get_if<snack::DrawRect>(&command)) {
      DrawRect(*r, box);
    }
  }
  texts_.EndFrame();
  lastSizes_.swap(sizes_);
}

void SdlPainter::SetModulation(SDL_Texture* texture, const Color& tint) {
  uint32_t wanted = tint.IsOpaqueWhite() ? 0xffffffffu
                                         : uint32_t{Byte(tint.r)} << 24 | uint32_t{Byte(tint.g)} << 16 |
                                               uint32_t{Byte(tint.b)} << 8 | Byte(tint.a);
  auto it = modulation_.find(texture);
  uint32_t current = it == modulation_.end() ? 0xffffffffu : it->second;
  if (wanted != 0xffffffffu) ++modulatedDraws_;
  lastModulation_ = wanted;
  if (wanted == current) return;
  SDL_SetTextureColorMod(texture, static_cast<uint8_t>(wanted >> 24), static_cast<uint8_t>(wanted >> 16),
                         static_cast<uint8_t>(wanted >> 8));
  SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(wanted));
  if (wanted == 0xffffffffu) {
    modulation_.erase(texture);
  } else {
    modulation_[texture] = wanted;
  }
}

void SdlPainter::SetBlending(SDL_Texture* texture, bool blend) {
  lastBlend_ = blend;
  bool unblended = unblended_.contains(texture);
  if (unblended == !blend) return;
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (blend) {
    unblended_.erase(texture);
  } else {
    unblended_[texture] = true;
  }
}

void SdlPainter::CopyTexture(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_RendererFlip flip) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  if (flip == SDL_FLIP_NONE) {
    SDL_RenderCopy(renderer_, texture, &src, &dst);
  } else {
    SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr, flip);
  }
  if (recording_) recorded_.push_back(Copy{texture, src, dst, flip, lastModulation_, lastBlend_});
  lastModulation_ = 0xffffffffu;
  lastBlend_ = true;
}

void SdlPainter::DrawSprite(const snack::DrawSprite& s, const PixelRect& place) {
  auto [rw, rh] = RasterSize(place.w, place.h);
  const TextureRegion* region = sprites_.Find(s.sprite, rw, rh);
  if (!region) region = sprites_.FindNearest(s.sprite, rw, rh);
  if (!region) return;
  if (s.fill == FillMethod::Radial360 && Filled(s)) return DrawRadial(s, place, *region);

  int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
  // The kept part of the screen rectangle, in pixels from its top-left.
  int kx0 = 0, kx1 = place.w, ky0 = 0, ky1 = place.h;
  if (Filled(s)) {
    double amount = FillAmount(s);
    if (s.fill == FillMethod::Horizontal) {
      int kept = static_cast<int>(std::lround(amount * place.w));
      if (s.fillOrigin == 1)
        kx0 = place.w - kept;
      else
        kx1 = kept;
    } else {
      int kept = static_cast<int>(std::lround(amount * place.h));
      // Vertical origin 0 is the bottom.
      if (s.fillOrigin == 1)
        ky1 = kept;
      else
        ky0 = place.h - kept;
    }
    if (kx1 <= kx0 || ky1 <= ky0) return;
  }
  // The same part of the picture; a flip takes it from the other side.
  int sx0 = s.flipX ? place.w - kx1 : kx0, sx1 = s.flipX ? place.w - kx0 : kx1;
  int sy0 = s.flipY ? place.h - ky1 : ky0, sy1 = s.flipY ? place.h - ky0 : ky1;
  const SDL_Rect& full = region->src;
  auto mapX = [&](int x) { return full.x + static_cast<int>(std::lround(static_cast<double>(x) * full.w / place.w)); };
  auto mapY = [&](int y) { return full.y + static_cast<int>(std::lround(static_cast<double>(y) * full.h / place.h)); };
  SDL_Rect src{mapX(sx0), mapY(sy0), mapX(sx1) - mapX(sx0), mapY(sy1) - mapY(sy0)};
  SDL_Rect dst{place.x + kx0, place.y + ky0, kx1 - kx0, ky1 - ky0};
  SetModulation(region->texture, s.tint);
  // Stretched copies sample between pixels; only an exact copy of an opaque
  // picture may skip blending.
  bool exact = src.w == dst.w && src.h == dst.h;
  SetBlending(region->texture, !(region->opaque && exact && Byte(s.tint.a) == 255));
  CopyTexture(region->texture, src, dst, static_cast<SDL_RendererFlip>(flip));
}

void SdlPainter::DrawRadial(const snack::DrawSprite& s, const PixelRect& place, const TextureRegion& region) {
  double amount = FillAmount(s);
  double start = static_cast<double>(((s.fillOrigin % 4) + 4) % 4) / 4.0;
  double lo = s.fillClockwise ? start : start - amount;
  double hi = s.fillClockwise ? start + amount : start;
  std::vector<double> turns{lo};
  // The square's corners lie at odd eighths; between two of them the edge is
  // straight, so one triangle per stretch is exact.
  for (int m = static_cast<int>(std::floor(lo * 4)) - 1; m <= static_cast<int>(std::ceil(hi * 4)) + 1; ++m) {
    double corner = (2.0 * m + 1) / 8;
    if (corner > lo && corner < hi) turns.push_back(corner);
  }
  turns.push_back(hi);

  SDL_Color color{Byte(s.tint.r), Byte(s.tint.g), Byte(s.tint.b), Byte(s.tint.a)};
  auto vertex = [&](SDL_FPoint uv) {
    float u = s.flipX ? 1 - uv.x : uv.x, v = s.flipY ? 1 - uv.y : uv.y;
    SDL_Vertex out;
    out.position = {place.x + uv.x * place.w, place.y + uv.y * place.h};
    out.color = color;
    out.tex_coord = {(region.src.x + u * region.src.w) / region.textureWidth,
                     (region.src.y + v * region.src.h) / region.textureHeight};
    return out;
  };
  std::vector<SDL_Vertex> vertices{vertex({0.5f, 0.5f})};
  for (double t : turns) vertices.push_back(vertex(SquareEdge(t)));
  std::vector<int> indices;
  for (size_t i = 1; i + 1 < vertices.size(); ++i)
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  // The tint travels in the vertex colours.
  SetModulation(region.texture, Color::White());
  SetBlending(region.texture, true);
  if (!s.tint.IsOpaqueWhite()) ++modulatedDraws_;
  SDL_RenderGeometry(renderer_, region.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlPainter::DrawText(const snack::DrawText& t, const Letterbox& box) {
  if (t.text.empty() || !Finite(t.box) || !(t.box.w > 0) || !(t.box.h > 0) || !(Unit(t.color.a) > 0)) return;
  PixelRect place = box.Snap(t.box);
  if (!Overlaps(place, view_)) return;
  const TextTextures::Entry* entry = texts_.Get(t, static_cast<float>(box.Scale()));
  if (!entry) return;
  SDL_Rect src{0, 0, entry->width, entry->height};
  SDL_Rect dst{place.x, place.y, entry->width, entry->height};
  CopyTexture(entry->texture, src, dst, SDL_FLIP_NONE);
}

void SdlPainter::DrawRect(const snack::DrawRect& r, const Letterbox& box) {
  if (!Finite(r.dst) || !(r.dst.w > 0) || !(r.dst.h > 0)) return;
  PixelRect place = box.Snap(r.dst);
  if (!Overlaps(place, view_)) return;
  uint8_t alpha = Byte(r.color.a);
  if (alpha == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(r.color.r), Byte(r.color.g), Byte(r.color.b), alpha);
  SDL_Rect dst{place.x, place.y, place.w, place.h};
  SDL_RenderFillRect(renderer_, &dst);
}

}  // namespace snack
