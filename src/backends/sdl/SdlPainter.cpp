#include "backends/sdl/SdlPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numbers>
#include <thread>
#include <variant>

namespace snack {

namespace {

// NaN and infinity become 0, so a colour with a broken alpha counts as invisible.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Rounds to the nearest step: 0.5 gives 127.5 and so 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Unit(v) * 255.0f)); }

// Checked before Snap, so NaN or infinite coordinates don't reach pixel arithmetic.
bool Finite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// Right and bottom edges are exclusive: rectangles spanning 0 to 10 and 10 to 20 touch but don't
// overlap. An empty rectangle overlaps nothing.
bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
         b.y < a.y + a.h;
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Gives an empty rectangle when the two share no pixel.
PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The box around both. Empty ones are ignored, or an unused cell at 0,0 in Merge would stretch its
// box to the corner.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect ToSdl(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

// Unlike Unit, a broken amount counts as 1, so the picture is drawn whole instead of vanishing.
float FillAmount(const DrawSprite& s) {
  return std::isfinite(s.fillAmount) ? std::clamp(s.fillAmount, 0.0f, 1.0f) : 1.0f;
}

// True only when something is cut off; a full fill takes the plain copy path.
bool Filled(const DrawSprite& s) {
  return (s.fill == FillMethod::Horizontal || s.fill == FillMethod::Vertical || s.fill == FillMethod::Radial360) &&
         FillAmount(s) < 1.0f;
}

// The raster size a picture placed at w x h is drawn from: its own size,
// or for a picture zoomed past the largest raster, a smaller one stretched.
std::pair<int, int> RasterSize(int w, int h) {
  // Keeps the proportions: were the limit 1000, a 2000x500 place would use a 1000x250 raster. The
  // lower bound of 1 keeps a very thin picture from losing a side.
  int side = SpriteTextures::kLargestSide;
  if (w <= side && h <= side) return {w, h};
  double shrink = static_cast<double>(side) / std::max(w, h);
  return {std::max(1, static_cast<int>(w * shrink)), std::max(1, static_cast<int>(h * shrink))};
}

// Where a ray from the centre at `turns` (clockwise from straight up on a
// y-down screen) leaves the unit square, in 0..1 coordinates.
SDL_FPoint SquareEdge(double turns) {
  // Turn 0 gives (0.5, 0), the middle of the top edge; 0.125 gives the corner (1, 0) and 0.25
  // gives (1, 0.5). The larger of |dx| and |dy| is at least about 0.7, so the division is never by
  // zero.
  double a = turns * 2 * std::numbers::pi;
  double dx = std::sin(a), dy = -std::cos(a);
  double reach = 0.5 / std::max(std::fabs(dx), std::fabs(dy));
  return {static_cast<float>(0.5 + dx * reach), static_cast<float>(0.5 + dy * reach)};
}

// Packs the tint as red, green, blue, alpha from the high byte down. All ones stands for no tint,
// the value SetState compares with.
uint32_t Modulation(const Color& tint) {
  if (tint.IsOpaqueWhite()) return 0xffffffffu;
  return uint32_t{Byte(tint.r)} << 24 | uint32_t{Byte(tint.g)} << 16 | uint32_t{Byte(tint.b)} << 8 | Byte(tint.a);
}

// Two prepared commands that put the same pixels in the same place.
bool SameDraw(const SdlPainter::Item& a, const SdlPainter::Item& b) {
  using Kind = SdlPainter::Item::Kind;
  if (a.kind != b.kind || (a.kind != Kind::Copy && a.kind != Kind::Fill) || a.provisional || b.provisional)
    return false;
  auto same = [](const SDL_Rect& x, const SDL_Rect& y) { return x.x == y.x && x.y == y.y && x.w == y.w && x.h == y.h; };
  return a.texture == b.texture && a.label == b.label && same(a.src, b.src) && same(a.dst, b.dst) && a.flip == b.flip &&
         a.modulation == b.modulation && a.blend == b.blend && a.bounds == b.bounds && a.exact == b.exact &&
         a.cover == b.cover && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b &&
         a.color.a == b.color.a;
}

void Mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void Mix(size_t& h, float v) { Mix(h, static_cast<size_t>(std::bit_cast<uint32_t>(v))); }
void Mix(size_t& h, const RectF& r) { Mix(h, r.x), Mix(h, r.y), Mix(h, r.w), Mix(h, r.h); }
void Mix(size_t& h, const Color& c) { Mix(h, c.r), Mix(h, c.g), Mix(h, c.b), Mix(h, c.a); }

// Equal commands hash equal; only used to find a command's match quickly.
size_t Hash(const DrawCommand& command) {
  size_t h = command.index();
  if (const auto* s = std::get_if<DrawSprite>(&command)) {
    Mix(h, reinterpret_cast<size_t>(s->sprite));
    Mix(h, s->dst);
    Mix(h, s->tint);
    Mix(h, s->fillAmount);
    // Fields left out, such as fillOrigin, merely let different commands share a hash; Reuse
    // compares the commands themselves before it matches them.
    Mix(h, static_cast<size_t>(s->fill) << 8 | static_cast<size_t>(s->flipX) << 1 | s->flipY);
  } else if (const auto* t = std::get_if<DrawText>(&command)) {
    Mix(h, std::hash<std::string>()(t->text));
    Mix(h, t->box);
    Mix(h, t->color);
    Mix(h, t->size);
  } else if (const auto* r = std::get_if<DrawRect>(&command)) {
    Mix(h, r->dst);
    Mix(h, r->color);
  }
  return h;
}

// Merges rectangles that overlap until none do, then the pairs that grow the
// least until at most `limit` are left. Many rectangles (a shower of
// sparkles) are first gathered by where they lie on a 4x4 grid over `view`,
// so the pairwise merging stays cheap.
void Merge(std::vector<PixelRect>& rects, size_t limit, const PixelRect& view) {
  // The cell comes from a rectangle's centre: at x 700 in a view 1280 wide, 700 * 4 / 1280 is
  // column 2. At most 16 boxes remain for the pairwise work below, whose cost grows steeply with
  // the count.
  if (rects.size() > 32 && view.w > 0 && view.h > 0) {
    PixelRect cells[16] = {};
    for (const PixelRect& r : rects) {
      int cx = std::clamp((r.x + r.w / 2 - view.x) * 4 / view.w, 0, 3);
      int cy = std::clamp((r.y + r.h / 2 - view.y) * 4 / view.h, 0, 3);
      cells[cy * 4 + cx] = Union(cells[cy * 4 + cx], r);
    }
    rects.clear();
    for (const PixelRect& c : cells)
      if (c.w > 0 && c.h > 0) rects.push_back(c);
  }
  // Merges one pair and reports it, so the caller starts over: the larger box may now reach
  // rectangles that were already compared.
  auto overlapping = [&] {
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (Overlaps(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          return true;
        }
    return false;
  };
  while (overlapping()) {
  }
  while (rects.size() > limit) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        // Growth is the number of extra pixels repainted. Two 10x10 squares at x 0 and x 20 have a
        // 30x10 box, so 300 - 200 = 100. No rectangles overlap here, so growth can't be negative
        // and -1 can mean "none yet".
        long long growth = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (best < 0 || growth < best) best = growth, bi = i, bj = j;
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    // The new box may cover others, and the rectangles must be free of overlap again before the
    // next round.
    while (overlapping()) {
    }
  }
}

}  // namespace

// keepsPixels says whether the target still holds the last frame's pixels; without that, a single
// change repaints everything.
SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteTextures& sprites, TextTextures& texts, bool keepsPixels)
    : renderer_(renderer), sprites_(sprites), texts_(texts), keepsPixels_(keepsPixels) {}

// Resets the per-frame counters and results and takes the view from the letterbox. It leaves
// last_, previous_ and items_ alone. False means there is nothing to draw into.
bool SdlPainter::Begin(const Letterbox& box) {
  provisional_ = false;
  modulatedDraws_ = 0;
  drawnCommands_ = 0;
  recorded_.clear();
  rects_.clear();
  RectF v = box.View();
  view_ = PixelRect{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.w), static_cast<int>(v.h)};
  return !box.Empty();
}

// A picture drawn this much larger than its own size on a side is first
// made at its own size, to see whether it is one colour throughout.
constexpr int kStretchedPastOwnSize = 2;

bool SdlPainter::StretchedFar(const snack::DrawSprite& s, const PixelRect& place) const {
  return !Filled(s) && !s.scaling &&
         (place.w > kStretchedPastOwnSize * std::max(1.0f, s.sprite->width) ||
          place.h > kStretchedPastOwnSize * std::max(1.0f, s.sprite->height));
}

SdlPainter::Item SdlPainter::MakeSprite(const snack::DrawSprite& s, const PixelRect& place) {
  Item item;
  if (StretchedFar(s, place)) {
    // One colour throughout (a dimming layer): a filled rectangle draws the
    // same pixels, and no raster the size of the screen is made or held.
    const auto* uniform = sprites_.Uniform(s.sprite);
    if (uniform && *uniform) {
      const std::array<uint8_t, 4>& c = **uniform;
      auto times = [](uint8_t v, float t) { return static_cast<uint8_t>(std::lround(v * std::clamp(t, 0.0f, 1.0f))); };
      const uint8_t alpha = times(c[3], s.tint.a);
      if (alpha == 0) return {};
      item.kind = Item::Kind::Fill;
      item.color = SDL_Color{times(c[0], s.tint.r), times(c[1], s.tint.g), times(c[2], s.tint.b), alpha};
      item.blend = alpha != 255;
      item.cover = !item.blend;
      item.dst = ToSdl(place);
      item.bounds = Intersection(place, view_);
      return item;
    }
  }
  auto [rw, rh] = RasterSize(place.w, place.h);
  // A picture at a changing scale is drawn from one larger raster, scaled
  // down; that is its look until the tween ends, not a stand-in.
  const TextureRegion* region = s.scaling ? sprites_.FindAtLeast(s.sprite, rw, rh) : sprites_.Find(s.sprite, rw, rh);
  if (!region) {
    region = sprites_.FindNearest(s.sprite, rw, rh);
    item.provisional = region != nullptr;
  }
  if (!region) return item;
  item.texture = region->texture;
  item.state = region->state;
  if (s.fill == FillMethod::Radial360 && Filled(s)) {
    item.kind = Item::Kind::Radial;
    item.region = region;
    item.dst = ToSdl(place);
    item.bounds = Intersection(place, view_);
    item.exact = false;
    item.color = SDL_Color{Byte(s.tint.r), Byte(s.tint.g), Byte(s.tint.b), Byte(s.tint.a)};
    return item;
  }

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
    if (kx1 <= kx0 || ky1 <= ky0) return Item{};
  }
  // The same part of the picture; a flip takes it from the other side.
  int sx0 = s.flipX ? place.w - kx1 : kx0, sx1 = s.flipX ? place.w - kx0 : kx1;
  int sy0 = s.flipY ? place.h - ky1 : ky0, sy1 = s.flipY ? place.h - ky0 : ky1;
  const SDL_Rect& full = region->src;
  auto mapX = [&](int x) { return full.x + static_cast<int>(std::lround(static_cast<double>(x) * full.w / place.w)); };
  auto mapY = [&](int y) { return full.y + static_cast<int>(std::lround(static_cast<double>(y) * full.h / place.h)); };
  item.src = SDL_Rect{mapX(sx0), mapY(sy0), mapX(sx1) - mapX(sx0), mapY(sy1) - mapY(sy0)};
  item.dst = SDL_Rect{place.x + kx0, place.y + ky0, kx1 - kx0, ky1 - ky0};
  if (item.src.w <= 0 || item.src.h <= 0 || item.dst.w <= 0 || item.dst.h <= 0) return Item{};
  item.kind = Item::Kind::Copy;
  item.flip = static_cast<SDL_RendererFlip>(flip);
  item.modulation = Modulation(s.tint);
  // Stretched copies sample between pixels; only an exact copy of an opaque
  // picture may skip blending.
  bool same = item.src.w == item.dst.w && item.src.h == item.dst.h;
  item.blend = !(region->opaque && same && Byte(s.tint.a) == 255);
  // A stretched or flipped copy cut by a clip samples its picture on another
  // grid, so it is always drawn whole.
  item.exact = same && flip == SDL_FLIP_NONE;
  item.bounds = Intersection(PixelRect{item.dst.x, item.dst.y, item.dst.w, item.dst.h}, view_);
  item.cover = !item.blend && item.exact;
  return item;
}

bool SdlPainter::Shown(const snack::DrawText& t, const Letterbox& box) const {
  if (t.text.empty() || !Finite(t.box) || !(t.box.w > 0) || !(t.box.h > 0) || !(Unit(t.color.a) > 0)) return false;
  return Overlaps(box.Snap(t.box), view_);
}

SdlPainter::Item SdlPainter::MakeItem(const DrawCommand& command, const Letterbox& box) {
  if (const auto* s = std::get_if<snack::DrawSprite>(&command)) {
    if (!s->sprite || !Finite(s->dst) || !(s->dst.w > 0) || !(s->dst.h > 0)) return {};
    if (Filled(*s) && FillAmount(*s) <= 0) return {};
    if (!(Unit(s->tint.a) > 0)) return {};
    PixelRect place = box.Snap(s->dst);
    if (!Overlaps(place, view_)) return {};
    return MakeSprite(*s, place);
  }
  if (const auto* t = std::get_if<snack::DrawText>(&command)) {
    if (!Shown(*t, box)) return {};
    PixelRect place = box.Snap(t->box);
    const TextTextures::Entry* entry = texts_.Get(*t, static_cast<float>(box.Scale()));
    if (!entry) return {};
    Item item;
    item.kind = Item::Kind::Copy;
    item.texture = entry->texture;
    item.label = entry;
    item.src = SDL_Rect{0, 0, entry->width, entry->height};
    item.dst = SDL_Rect{place.x, place.y, entry->width, entry->height};
    item.bounds = Intersection(PixelRect{place.x, place.y, entry->width, entry->height}, view_);
    return item;
  }
  if (const auto* r = std::get_if<snack::DrawRect>(&command)) {
    if (!Finite(r->dst) || !(r->dst.w > 0) || !(r->dst.h > 0)) return {};
    PixelRect place = box.Snap(r->dst);
    if (!Overlaps(place, view_)) return {};
    uint8_t alpha = Byte(r->color.a);
    if (alpha == 0) return {};
    Item item;
    item.kind = Item::Kind::Fill;
    item.color = SDL_Color{Byte(r->color.r), Byte(r->color.g), Byte(r->color.b), alpha};
    item.blend = alpha != 255;
    item.cover = !item.blend;
    item.dst = SDL_Rect{place.x, place.y, place.w, place.h};
    item.bounds = Intersection(place, view_);
    return item;
  }
  return {};
}

SpriteTextures::Request SdlPainter::LargestSize(const SpriteAsset& sprite, int width, int height,
                                                const Letterbox& box) {
  // A tween that stays within the picture's own size (a panel popping in)
  // scales its resting raster, which the disk cache holds; one that swells
  // past it (a pulse) gets one raster with room to spare, for this run only:
  // the sizes it passes through are never kept.
  PixelRect natural = box.Snap(RectF{0, 0, sprite.width, sprite.height});
  auto [nw, nh] = RasterSize(natural.w, natural.h);
  if (width <= nw && height <= nh && !sprites_.Failed(&sprite, nw, nh)) return {&sprite, nw, nh, true};
  auto [rw, rh] =
      RasterSize(static_cast<int>(std::ceil(width * kScalingRoom)), static_cast<int>(std::ceil(height * kScalingRoom)));
  return {&sprite, rw, rh, false};
}

void SdlPainter::Prepare(const DrawList& list, const std::vector<size_t>& which, const Letterbox& box,
                         std::vector<std::string>* problems) {
  sizes_.clear();
  auto drawn = [&](size_t i, PixelRect* place) -> const snack::DrawSprite* {
    const auto* s = std::get_if<snack::DrawSprite>(&list.commands[i]);
    if (!s || !s->sprite || !Finite(s->dst) || !(s->dst.w > 0) || !(s->dst.h > 0)) return nullptr;
    if (Filled(*s) && FillAmount(*s) <= 0) return nullptr;
    if (!(Unit(s->tint.a) > 0)) return nullptr;
    *place = box.Snap(s->dst);
    return Overlaps(*place, view_) ? s : nullptr;
  };
  // Pictures stretched far past their own size are made at that size first:
  // one of a single colour needs no more.
  std::vector<SpriteTextures::Request> own;
  for (size_t i : which) {
    PixelRect place;
    const auto* s = drawn(i, &place);
    if (!s || !StretchedFar(*s, place) || sprites_.Uniform(s->sprite)) continue;
    PixelRect natural = box.Snap(RectF{0, 0, s->sprite->width, s->sprite->height});
    auto [nw, nh] = RasterSize(natural.w, natural.h);
    own.push_back({s->sprite, nw, nh});
  }
  if (!own.empty()) sprites_.Prepare(own, problems);

  std::vector<SpriteTextures::Request> wanted;
  for (size_t i : which) {
    PixelRect place;
    const auto* s = drawn(i, &place);
    if (!s) continue;
    if (StretchedFar(*s, place)) {
      const auto* uniform = sprites_.Uniform(s->sprite);
      if (uniform && *uniform) continue;
    }
    auto [rw, rh] = RasterSize(place.w, place.h);
    if (s->scaling) {
      if (!sprites_.FindAtLeast(s->sprite, rw, rh)) wanted.push_back(LargestSize(*s->sprite, rw, rh, box));
      continue;
    }
    auto key = std::make_tuple(s->sprite, rw, rh);
    sizes_.insert(key);
    if (sprites_.Find(s->sprite, rw, rh) || sprites_.Failed(s->sprite, rw, rh)) continue;
    if (!sprites_.HasAny(s->sprite) || lastSizes_.contains(key)) wanted.push_back({s->sprite, rw, rh});
  }
  // The frame's pictures, so that a large one of a screen no longer shown
  // makes way for the large ones coming.
  std::set<const SpriteAsset*> shown;
  if (!wanted.empty())
    for (const DrawCommand& c : list.commands)
      if (const auto* s = std::get_if<snack::DrawSprite>(&c)) shown.insert(s->sprite);
  // A new screen's labels are laid out and rasterised on a thread of their
  // own while its pictures are read or made; the two share nothing.
  std::vector<const snack::DrawText*> labels;
  if (!wanted.empty())
    for (size_t i : which)
      if (const auto* t = std::get_if<snack::DrawText>(&list.commands[i]); t && Shown(*t, box)) labels.push_back(t);
  std::vector<TextTextures::Rendered> lettered;
  std::thread lettering;
  if (!labels.empty())
    lettering = std::thread([&] { lettered = texts_.RenderAhead(labels, static_cast<float>(box.Scale())); });
  sprites_.Prepare(wanted, problems, false, &shown);
  if (lettering.joinable()) {
    lettering.join();
    texts_.Adopt(std::move(lettered));
  }
  for (size_t i : which) items_[i] = MakeItem(list.commands[i], box);
}

// Builds each item anew, for frames where nothing of the last one can be carried over.
void SdlPainter::PrepareAll(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems) {
  items_.assign(list.commands.size(), Item{});
  std::vector<size_t> all(list.commands.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  Prepare(list, all, box, problems);
}

bool SdlPainter::Reuse(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems,
                       std::vector<int>& from, std::vector<bool>& oldMatched) {
  // Which old command each new one is: the same command value, taken in
  // order. Most frames change a few commands in the middle of the list.
  size_t n = list.commands.size(), m = last_.commands.size();
  from.assign(n, -1);
  oldMatched.assign(m, false);
  size_t head = 0;
  while (head < n && head < m && list.commands[head] == last_.commands[head]) {
    from[head] = static_cast<int>(head);
    oldMatched[head] = true;
    ++head;
  }
  size_t tail = 0;
  while (tail < n - head && tail < m - head && list.commands[n - 1 - tail] == last_.commands[m - 1 - tail]) {
    from[n - 1 - tail] = static_cast<int>(m - 1 - tail);
    oldMatched[m - 1 - tail] = true;
    ++tail;
  }
  if (head + tail < n && head + tail < m) {
    std::vector<std::pair<size_t, int>> olds;
    olds.reserve(m - head - tail);
    for (size_t j = head; j < m - tail; ++j) olds.emplace_back(Hash(last_.commands[j]), static_cast<int>(j));
    std::sort(olds.begin(), olds.end());
    for (size_t i = head; i < n - tail; ++i) {
      size_t h = Hash(list.commands[i]);
      auto it = std::lower_bound(olds.begin(), olds.end(), std::make_pair(h, -1));
      for (; it != olds.end() && it->first == h; ++it) {
        size_t j = static_cast<size_t>(it->second);
        if (oldMatched[j] || !(list.commands[i] == last_.commands[j])) continue;
        from[i] = it->second;
        oldMatched[j] = true;
        break;
      }
    }
  }

  // Matched commands keep what was made ready for them; a picture shown
  // stretched last time is made again, to pick up its own raster.
  items_.assign(n, Item{});
  std::vector<size_t> fresh;
  for (size_t i = 0; i < n; ++i) {
    if (from[i] >= 0 && !previous_[static_cast<size_t>(from[i])].provisional) {
      items_[i] = previous_[static_cast<size_t>(from[i])];
      if (items_[i].label) texts_.Keep(items_[i].label);
    } else {
      if (from[i] >= 0) oldMatched[static_cast<size_t>(from[i])] = false;
      from[i] = -1;
      fresh.push_back(i);
    }
  }
  Prepare(list, fresh, box, problems);
  // Making room may have dropped every texture: what was kept points at
  // nothing then.
  if (sprites_.Generation() != spritesGeneration_) return false;
  // A command that moved or grew by less than a pixel draws the same pixels
  // as before: it is kept too, so nothing is repainted for it. Changed
  // commands are paired with the old ones they stand in place of, in order.
  size_t j = head;
  for (size_t i : fresh) {
    while (j < m - tail && oldMatched[j]) ++j;
    if (j >= m - tail) break;
    if (SameDraw(items_[i], previous_[j])) {
      from[i] = static_cast<int>(j);
      oldMatched[j] = true;
    }
  }
  return true;
}

// Repaints the whole target but still reuses items when it can. They hold pixel positions and
// store pointers, so both the letterbox and the store's generation must be those of the last
// frame.
void SdlPainter::Paint(const DrawList& list, const Letterbox& box, std::vector<std::string>* problems) {
  whole_ = true;
  if (Begin(box)) {
    std::vector<int> from;
    std::vector<bool> oldMatched;
    bool reusable = painted_ && box == lastBox_ && sprites_.Generation() == spritesGeneration_;
    if (!reusable || !Reuse(list, box, problems, from, oldMatched)) PrepareAll(list, box, problems);
    // Read after preparing, since making rasters may itself have changed the generation.
    spritesGeneration_ = sprites_.Generation();
  } else {
    items_.assign(list.commands.size(), Item{});
  }
  PaintAll(list, box);
}

// Expects items_ to be filled for this list. The one rectangle reported covers the bars as well as
// the view.
void SdlPainter::PaintAll(const DrawList& list, const Letterbox& box) {
  whole_ = true;
  PaintWhole(list, box);
  rects_.push_back(SDL_Rect{0, 0, box.PixelWidth(), box.PixelHeight()});
  lastBox_ = box;
  Finish(list);
}

// Returns the device rectangles it repainted, none when the picture is the same. The reference is
// to rects_, which the next frame clears.
const std::vector<SDL_Rect>& SdlPainter::PaintChanges(const DrawList& list, const Letterbox& box,
                                                      std::vector<std::string>* problems) {
  // Each of these makes the last frame useless for comparing: there is none, positions have moved,
  // the background differs, or kept items point at dropped textures.
  if (!painted_ || box != lastBox_ || list.clear != last_.clear || sprites_.Generation() != spritesGeneration_ ||
      box.Empty()) {
    Paint(list, box, problems);
    return rects_;
  }
  whole_ = false;
  Begin(box);
  std::vector<int> from;
  std::vector<bool> oldMatched;
  if (!Reuse(list, box, problems, from, oldMatched)) {
    Paint(list, box, problems);
    return rects_;
  }

  std::vector<PixelRect> changed = Changed(from, oldMatched);
  if (changed.empty()) {
    // Finish runs even when nothing was drawn, as the new list and items must become the ones
    // compared with next time.
    Finish(list);
    return rects_;
  }
  // Changed returns rectangles that don't overlap, so the sum counts no pixel twice. Past
  // kWholeShare of the view, one whole repaint replaces the separate ones.
  long long area = 0;
  for (const PixelRect& r : changed) area += Area(r);
  if (!keepsPixels_ || static_cast<double>(area) > kWholeShare * static_cast<double>(Area(view_))) {
    PaintAll(list, box);
    return rects_;
  }
  for (const PixelRect& r : changed) {
    SDL_Rect rect = ToSdl(r);
    PaintRect(list, rect);
    rects_.push_back(rect);
  }
  Finish(list);
  return rects_;
}

// Collects the bounds of old items that are gone and of new ones without a match, so a sprite that
// moved adds both its old and its new place.
std::vector<PixelRect> SdlPainter::Changed(const std::vector<int>& from, const std::vector<bool>& oldMatched) const {
  std::vector<PixelRect> rects;
  auto add = [&](const PixelRect& r) {
    if (r.w > 0 && r.h > 0) rects.push_back(r);
  };
  for (size_t j = 0; j < previous_.size(); ++j)
    if (!oldMatched[j]) add(previous_[j].bounds);
  // A kept command drawn before one that used to come before it: where they
  // overlap, the other now shows over it.
  int latest = -1;
  // If old commands 0, 1, 2 now come in the order 2, 0, 1, then `latest` is 2 after the first and
  // the other two are repainted.
  for (size_t i = 0; i < items_.size(); ++i) {
    if (from[i] < 0) {
      add(items_[i].bounds);
    } else if (from[i] < latest) {
      add(items_[i].bounds);
    } else {
      latest = from[i];
    }
  }
  if (rects.empty()) return rects;
  // Merging into few rectangles, then taking in whole every inexact command
  // a rectangle cuts, until nothing more is cut.
  for (int round = 0; round < 8; ++round) {
    Merge(rects, kMaxRects, view_);
    bool grew = false;
    for (PixelRect& r : rects)
      for (const Item& item : items_)
        if (!item.exact && Overlaps(item.bounds, r) && !Contains(r, item.bounds)) {
          // Growing may make rectangles overlap or cut yet another item, hence another round with
          // Merge first.
          r = Union(r, item.bounds);
          grew = true;
        }
    if (!grew) return rects;
  }
  // Still growing after eight rounds, the rectangles give way to one for the whole view.
  return {view_};
}

void SdlPainter::FillClear(const DrawList& list, const SDL_Rect& rect) {
  // The clear colour is seen over black, as in a screenshot.
  float a = Unit(list.clear.a);
  // Without blending the fill replaces old pixels. White at alpha 0.5 is written as an opaque grey
  // of 128.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(list.clear.r * a), Byte(list.clear.g * a), Byte(list.clear.b * a), 255);
  SDL_RenderFillRect(renderer_, &rect);
}

// Redraws one rectangle from the background up, in list order so that blending comes out right.
// The clip stays set afterwards; the next PaintRect replaces it and PaintWhole lifts it.
void SdlPainter::PaintRect(const DrawList& list, const SDL_Rect& rect) {
  SDL_RenderSetClipRect(renderer_, &rect);
  PixelRect area{rect.x, rect.y, rect.w, rect.h};
  // Whatever lies under the last command that covers the whole rectangle
  // is hidden: start there.
  size_t first = 0;
  bool covered = false;
  // Searched from the top down, so the first hit is the last cover drawn and the most work is
  // saved.
  for (size_t i = items_.size(); i-- > 0;)
    if (items_[i].cover && Contains(items_[i].bounds, area)) {
      first = i;
      covered = true;
      break;
    }
  if (!covered) FillClear(list, rect);
  for (size_t i = first; i < items_.size(); ++i)
    if (items_[i].kind != Item::Kind::None && Overlaps(items_[i].bounds, area)) Draw(list, i);
}

// The bars lie outside the view, so they are painted with the clip off before PaintRect narrows it
// to the view.
void SdlPainter::PaintWhole(const DrawList& list, const Letterbox& box) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (box.Empty() || view_.w <= 0 || view_.h <= 0) {
    SDL_RenderClear(renderer_);
    return;
  }
  // The bars around the view, each once.
  int pw = box.PixelWidth(), ph = box.PixelHeight();
  // A 1280x720 view at y 40 in 1280x800 pixels gets bars over rows 0 to 40 and 760 to 800; the
  // side bars have no width and are skipped.
  SDL_Rect bars[4] = {{0, 0, pw, view_.y},
                      {0, view_.y + view_.h, pw, ph - view_.y - view_.h},
                      {0, view_.y, view_.x, view_.h},
                      {view_.x + view_.w, view_.y, pw - view_.x - view_.w, view_.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  PaintRect(list, ToSdl(view_));
}

// Remembers in the item's TextureState what was last set on the texture, and calls SDL just for
// what differs. Setting a mode on such a texture elsewhere would make that record wrong. Texts
// carry no state, so their textures keep the modes they have.
void SdlPainter::SetState(const Item& item) {
  TextureState* state = item.state;
  if (item.modulation != 0xffffffffu) ++modulatedDraws_;
  if (!state) return;
  if (state->modulation != item.modulation) {
    uint32_t m = item.modulation;
    // Unpacks what Modulation packed: 0xff800040 is red 255, green 128, blue 0 and alpha 64.
    SDL_SetTextureColorMod(item.texture, static_cast<uint8_t>(m >> 24), static_cast<uint8_t>(m >> 16),
                           static_cast<uint8_t>(m >> 8));
    SDL_SetTextureAlphaMod(item.texture, static_cast<uint8_t>(m));
    state->modulation = m;
  }
  if (state->blend != item.blend) {
    SDL_SetTextureBlendMode(item.texture, item.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    state->blend = item.blend;
  }
}

// Draws one prepared item under the current clip. While recording_ is set, it also notes what was
// drawn in recorded_.
void SdlPainter::Draw(const DrawList& list, size_t index) {
  const Item& item = items_[index];
  ++drawnCommands_;
  switch (item.kind) {
    case Item::Kind::None:
      return;
    case Item::Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer_, item.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
      SDL_RenderFillRect(renderer_, &item.dst);
      if (recording_) {
        Copy fill;
        fill.dst = item.dst;
        fill.blend = item.blend;
        fill.color = item.color;
        recorded_.push_back(fill);
      }
      return;
    case Item::Kind::Radial:
      return DrawRadial(std::get<snack::DrawSprite>(list.commands[index]), item);
    case Item::Kind::Copy:
      SetState(item);
      if (item.flip == SDL_FLIP_NONE) {
        SDL_RenderCopy(renderer_, item.texture, &item.src, &item.dst);
      } else {
        SDL_RenderCopyEx(renderer_, item.texture, &item.src, &item.dst, 0.0, nullptr, item.flip);
      }
      if (recording_) {
        Copy copy;
        copy.texture = item.texture;
        copy.src = item.src;
        copy.dst = item.dst;
        copy.flip = item.flip;
        copy.modulation = item.modulation;
        copy.blend = item.blend;
        recorded_.push_back(std::move(copy));
      }
      return;
  }
}

// Draws the filled sector as a fan of triangles from the centre to points on the picture's edge.
void SdlPainter::DrawRadial(const snack::DrawSprite& s, const Item& item) {
  const TextureRegion& region = *item.region;
  const SDL_Rect& place = item.dst;
  double amount = FillAmount(s);
  // C++ keeps the sign of a remainder, so 4 is added: origin -1 becomes 3, a start at 0.75 turns.
  double start = static_cast<double>(((s.fillOrigin % 4) + 4) % 4) / 4.0;
  double lo = s.fillClockwise ? start : start - amount;
  double hi = s.fillClockwise ? start + amount : start;
  std::vector<double> turns{lo};
  // The square's corners lie at odd eighths; between two of them the edge is
  // straight, so one triangle per stretch is exact.
  for (int m = static_cast<int>(std::floor(lo * 4)) - 1; m <= static_cast<int>(std::ceil(hi * 4)) + 1; ++m) {
    // For a clockwise quarter from origin 0, lo is 0 and hi 0.25, and only the corner at 0.125
    // lies between. The edge points are 0, 0.125 and 0.25, which make two triangles.
    double corner = (2.0 * m + 1) / 8;
    if (corner > lo && corner < hi) turns.push_back(corner);
  }
  turns.push_back(hi);

  // A flip mirrors only the place in the texture, so the sweep keeps its direction on the screen.
  // Texture coordinates are divided by the whole texture's size because the picture may be a part
  // of it.
  auto vertex = [&](SDL_FPoint uv) {
    float u = s.flipX ? 1 - uv.x : uv.x, v = s.flipY ? 1 - uv.y : uv.y;
    SDL_Vertex out;
    out.position = {place.x + uv.x * place.w, place.y + uv.y * place.h};
    out.color = item.color;
    out.tex_coord = {(region.src.x + u * region.src.w) / region.textureWidth,
                     (region.src.y + v * region.src.h) / region.textureHeight};
    return out;
  };
  std::vector<SDL_Vertex> vertices{vertex({0.5f, 0.5f})};
  for (double t : turns) vertices.push_back(vertex(SquareEdge(t)));
  std::vector<int> indices;
  // Each triangle joins the centre, vertex 0, to two neighbouring edge points; four vertices give
  // 0 1 2 and 0 2 3.
  for (size_t i = 1; i + 1 < vertices.size(); ++i)
    indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  // The tint travels in the vertex colours.
  Item plain = item;
  // A texture tint on top of the vertex colours would apply the tint twice.
  plain.modulation = 0xffffffffu;
  plain.blend = true;
  SetState(plain);
  // SetState sees no tint here, so a tinted fan is counted separately.
  if (!s.tint.IsOpaqueWhite()) ++modulatedDraws_;
  SDL_RenderGeometry(renderer_, region.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  if (recording_) {
    Copy fan;
    fan.texture = region.texture;
    fan.vertices = std::move(vertices);
    fan.indices = std::move(indices);
    recorded_.push_back(std::move(fan));
  }
}

// Closes the frame. Provisional items are looked for before the swap, while items_ still holds
// this frame. EndFrame comes after the Get and Keep calls for the frame's labels. previous_ and
// last_ have to change together, because Reuse reads them by the same index.
void SdlPainter::Finish(const DrawList& list) {
  for (const Item& item : items_) provisional_ = provisional_ || item.provisional;
  texts_.EndFrame();
  lastSizes_.swap(sizes_);
  previous_.swap(items_);
  last_ = list;
  painted_ = true;
}

}  // namespace snack
