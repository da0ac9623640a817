#include "backends/raster/SoftwareRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <variant>

namespace snack {

namespace {

// Device coordinates are kept far inside int range so sums and widths of
// absurd rectangles cannot overflow.
constexpr double kFarAway = 1e9;

// Callers rule out NaN and infinite inputs with Finite first. A sum that still overflows to
// infinity is clamped like any other large value.
int64_t Snap(double v) { return std::llround(std::clamp(v, -kFarAway, kFarAway)); }

bool Finite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// A channel that is NaN or infinite becomes 0, so a broken alpha hides the drawing.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Divides by 255, rounded to nearest, without a division, for products of two bytes: 128 * 255 =
// 32640 becomes 32768, and (32768 + 128) >> 8 = 128.
uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Half-open: x1 and y1 lie just outside. Intersecting rectangles that do not meet gives reversed
// edges, which Empty() reports, so test it before using Width() or Height().
struct DeviceRect {
  int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int64_t Width() const { return x1 - x0; }
  int64_t Height() const { return y1 - y0; }
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  DeviceRect Intersect(const DeviceRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// Channel multipliers on a 0..256 scale (256 leaves a channel unchanged),
// already premultiplied by the tint's alpha.
struct Modulation {
  uint32_t r = 256, g = 256, b = 256, a = 256;
  bool Identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  static Modulation FromColor(const Color& c) {
    float alpha = Unit(c.a);
    auto scaled = [](float v) { return static_cast<uint32_t>(std::lround(v * 256.0f)); };
    // Colour is multiplied by alpha before scaling, so r, g and b never exceed a. White at alpha
    // 0.5 gives 128 in all four.
    return {scaled(Unit(c.r) * alpha), scaled(Unit(c.g) * alpha), scaled(Unit(c.b) * alpha), scaled(alpha)};
  }
};

// A pixel is handled as one 32-bit word; its bytes in memory stay R, G, B, A.
constexpr int kAlphaShift = std::endian::native == std::endian::little ? 24 : 0;

uint32_t Load(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  uint8_t bytes[4] = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                      static_cast<uint8_t>(a)};
  return Load(bytes);
}

// Source-over of premultiplied `src` onto premultiplied `dst`, two channels
// per multiply; rounds exactly like Div255 on each channel.
inline uint32_t Over(uint32_t dst, uint32_t src) {
  // Both words must be premultiplied. Each source channel is then at most a and each scaled
  // destination channel at most 255 - a, so the final addition cannot carry into a neighbour.
  uint32_t a = (src >> kAlphaShift) & 0xffu;
  if (a == 255) return src;
  if (a == 0) return dst;
  uint32_t inverse = 255 - a;
  // Each channel has 16 bits to itself here. The largest value, 255 * 255 + 128 = 65153, still
  // fits, so the two products never mix.
  uint32_t even = (dst & 0x00ff00ffu) * inverse + 0x00800080u;
  even = ((even + ((even >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t odd = ((dst >> 8) & 0x00ff00ffu) * inverse + 0x00800080u;
  odd = (odd + ((odd >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return src + (even | odd);
}

// Over needs this form, so each picture passes through here before it is cached or blitted.
std::vector<uint8_t> Premultiplied(const RasterImage& image) {
  std::vector<uint8_t> out(image.rgba.size());
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    uint32_t a = image.rgba[i + 3];
    out[i + 0] = static_cast<uint8_t>(Div255(image.rgba[i + 0] * a));
    out[i + 1] = static_cast<uint8_t>(Div255(image.rgba[i + 1] * a));
    out[i + 2] = static_cast<uint8_t>(Div255(image.rgba[i + 2] * a));
    out[i + 3] = static_cast<uint8_t>(a);
  }
  return out;
}

// atan2(y, x) in turns (-0.5..0.5] to within 2e-6 of a turn, several times
// faster than std::atan2; radial fills evaluate it for every pixel.
double TurnsAtan2(double y, double x) {
  double ax = std::fabs(x), ay = std::fabs(y);
  double big = std::max(ax, ay);
  if (big == 0) return 0;
  double z = std::min(ax, ay) / big;
  double z2 = z * z;
  double t = z * (0.99997726 +
                  z2 * (-0.33262347 + z2 * (0.19354346 + z2 * (-0.11643287 + z2 * (0.05265332 + z2 * -0.01172120)))));
  if (ay > ax) t = std::numbers::pi / 2 - t;
  if (x < 0) t = std::numbers::pi - t;
  if (y < 0) t = -t;
  return t / (2 * std::numbers::pi);
}

// The share (0..256) of each pixel that a fill keeps, in coordinates local to
// the sprite's screen rectangle.
class FillMask {
 public:
  FillMask(const DrawSprite& s, int64_t width, int64_t height)
      : method_(s.fill), clockwise_(s.fillClockwise), width_(width), height_(height) {
    // An amount that is not finite counts as a full fill.
    amount_ = std::isfinite(s.fillAmount) ? std::clamp(static_cast<double>(s.fillAmount), 0.0, 1.0) : 1.0;
    if (method_ == FillMethod::Radial360) {
      // Origins are quarter turns clockwise from the top and wrap both ways: 1 starts at the
      // right, and -1 is the same as 3.
      startTurns_ = static_cast<double>(((s.fillOrigin % 4) + 4) % 4) / 4.0;
    } else {
      fromFar_ = s.fillOrigin == 1;
    }
    if (method_ != FillMethod::Horizontal && method_ != FillMethod::Vertical && method_ != FillMethod::Radial360)
      method_ = FillMethod::None;
    // A full fill is the same as no fill, which lets Blit take its fast path.
    if (amount_ >= 1.0) method_ = FillMethod::None;
  }

  bool Nothing() const { return method_ != FillMethod::None && amount_ <= 0.0; }
  bool Radial() const { return method_ == FillMethod::Radial360; }
  bool None() const { return method_ == FillMethod::None; }

  uint32_t Column(int64_t lx) const {
    if (method_ != FillMethod::Horizontal) return 256;
    double kept = amount_ * static_cast<double>(width_);
    // Origin 0 keeps [0, kept), origin 1 keeps [width - kept, width).
    double covered =
        fromFar_ ? static_cast<double>(lx + 1) - (static_cast<double>(width_) - kept) : kept - static_cast<double>(lx);
    return Share(covered);
  }

  uint32_t Row(int64_t ly) const {
    if (method_ != FillMethod::Vertical) return 256;
    double kept = amount_ * static_cast<double>(height_);
    // Origin 0 keeps the bottom rows, origin 1 the top ones.
    double covered =
        fromFar_ ? kept - static_cast<double>(ly) : static_cast<double>(ly + 1) - (static_cast<double>(height_) - kept);
    return Share(covered);
  }

  bool InSector(int64_t lx, int64_t ly) const {
    // Measured from the pixel's centre and divided by the sides, so the angles are those of a unit
    // square stretched over the sprite. In a wide sprite the eighth turn still points at the
    // corner.
    double nx = (static_cast<double>(lx) + 0.5) / static_cast<double>(width_) - 0.5;
    double ny = (static_cast<double>(ly) + 0.5) / static_cast<double>(height_) - 0.5;
    // Turns clockwise from straight up on a y-down screen.
    double turns = TurnsAtan2(nx, -ny) - startTurns_;
    // Brings the angle into 0..1 after the start is subtracted: -0.25 becomes 0.75.
    turns -= std::floor(turns);
    // Clockwise keeps the first part of the turn, the other way the last part. With amount 0.25
    // from the top that is the upper right or the upper left quarter. The edge is hard, with no
    // partial share.
    return clockwise_ ? turns < amount_ : turns >= 1.0 - amount_;
  }

 private:
  static uint32_t Share(double covered) {
    return static_cast<uint32_t>(std::lround(std::clamp(covered, 0.0, 1.0) * 256.0));
  }

  FillMethod method_;
  bool clockwise_;
  bool fromFar_ = false;
  double startTurns_ = 0;
  double amount_ = 1;
  int64_t width_;
  int64_t height_;
};

std::string SpriteKey(const std::filesystem::path& file, int64_t w, int64_t h) {
  std::string key = "s";
  key += file.native();
  // A path cannot contain a zero byte, so the path and the size cannot run together. The leading
  // "s" keeps sprite keys apart from the "t" of labels in the same map.
  key += '\0';
  key += std::to_string(w) + "x" + std::to_string(h);
  return key;
}

std::string TextKey(const DrawText& t, float scale) {
  std::string key = "t";
  key += TextRasterizer::LayoutKey(t, scale);
  return key;
}

}  // namespace

struct SoftwareRenderer::Frame {
  int width = 0;
  int height = 0;
  uint32_t* pixels = nullptr;
  double scale = 1;
  double offsetX = 0;
  double offsetY = 0;
  DeviceRect screen;

  DeviceRect ToDevice(const RectF& r) const {
    // Edges are rounded, not sizes, so two rectangles that share an edge meet on the same pixel
    // with no gap or overlap. A sprite's width may therefore differ by one pixel with its
    // position.
    return {Snap(offsetX + r.x * scale), Snap(offsetY + r.y * scale), Snap(offsetX + (r.x + r.w) * scale),
            Snap(offsetY + (r.y + r.h) * scale)};
  }
  uint32_t* At(int64_t x, int64_t y) const { return pixels + static_cast<size_t>(y) * width + x; }

  // Draws premultiplied `src` (srcWidth pixels a row) so that the picture's
  // full rectangle is `place`; (originX, originY) is where src's first pixel
  // sits inside the full, unflipped picture.
  void Blit(const uint8_t* src, int64_t srcWidth, int64_t originX, int64_t originY, const DeviceRect& place, bool flipX,
            bool flipY, Modulation tint, const FillMask& fill) const {
    DeviceRect visible = place.Intersect(screen);
    if (visible.Empty()) return;
    int64_t w = place.Width(), h = place.Height();
    std::vector<uint32_t> columns(static_cast<size_t>(visible.Width()));
    for (int64_t x = visible.x0; x < visible.x1; ++x) columns[x - visible.x0] = fill.Column(x - place.x0);
    bool plain = tint.Identity() && fill.None();
    // Walking the source backwards mirrors it.
    int64_t firstX = visible.x0 - place.x0;
    int64_t step = flipX ? -4 : 4;
    int64_t count = visible.Width();
    for (int64_t y = visible.y0; y < visible.y1; ++y) {
      int64_t ly = y - place.y0;
      uint32_t rowShare = fill.Row(ly);
      if (rowShare == 0) continue;
      int64_t sy = (flipY ? h - 1 - ly : ly) - originY;
      const uint8_t* s = src + (static_cast<size_t>(sy) * srcWidth + ((flipX ? w - 1 - firstX : firstX) - originX)) * 4;
      uint32_t* d = At(visible.x0, y);
      if (plain) {
        for (int64_t i = 0; i < count; ++i, s += step) d[i] = Over(d[i], Load(s));
        continue;
      }
      for (int64_t i = 0; i < count; ++i, s += step) {
        if (s[3] == 0) continue;
        uint32_t share = (rowShare * columns[i]) >> 8;
        if (share == 0 || (fill.Radial() && !fill.InSector(firstX + i, ly))) continue;
        uint32_t mr = (tint.r * share) >> 8, mg = (tint.g * share) >> 8, mb = (tint.b * share) >> 8,
                 ma = (tint.a * share) >> 8;
        d[i] = Over(
            d[i], Pack((s[0] * mr + 128) >> 8, (s[1] * mg + 128) >> 8, (s[2] * mb + 128) >> 8, (s[3] * ma + 128) >> 8));
      }
    }
  }
};

SoftwareRenderer::SoftwareRenderer(SvgRasterizer& svg, TextRasterizer& text) : svg_(svg), text_(text) {}

std::vector<std::string> SoftwareRenderer::TakeErrors() {
  std::vector<std::string> out;
  out.swap(errors_);
  return out;
}

void SoftwareRenderer::ReportOnce(const std::string& what, const std::string& error) {
  // reported_ outlives TakeErrors, so a problem seen in each frame is passed on once for the
  // renderer's lifetime.
  if (reported_.insert(what).second) errors_.push_back(error);
}

RasterImage SoftwareRenderer::Render(const DrawList& list, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // The sides are checked before the product, and the product is taken in 64 bits.
  if (width > SvgRasterizer::kMaxSide || height > SvgRasterizer::kMaxSide ||
      int64_t{width} * height > SvgRasterizer::kMaxPixels) {
    ReportOnce("frame size", "cannot render a frame of " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  ++frameNumber_;
  canvas_.resize(static_cast<size_t>(width) * height);

  Frame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels = canvas_.data();
  // The smaller ratio fits the whole logical screen into the image, and the rest becomes equal
  // bars. For 1280x800 the scale is 1 and offsetY is 40.
  frame.scale = std::min(static_cast<double>(width) / kLogicalWidth, static_cast<double>(height) / kLogicalHeight);
  frame.offsetX = (width - kLogicalWidth * frame.scale) / 2;
  frame.offsetY = (height - kLogicalHeight * frame.scale) / 2;
  // Everything is clipped to this rectangle, so drawing never reaches the bars.
  frame.screen = frame.ToDevice(RectF{0, 0, static_cast<float>(kLogicalWidth), static_cast<float>(kLogicalHeight)})
                     .Intersect(DeviceRect{0, 0, width, height});

  Modulation clear = Modulation::FromColor(list.clear);
  auto channel = [](uint32_t m) { return std::min<uint32_t>(255, (m * 255 + 128) >> 8); };
  uint32_t clearPixel = Pack(channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
  uint32_t black = Pack(0, 0, 0, 255);
  // Paints the bars opaque black; the clear colour then replaces the black inside the screen
  // instead of blending over it, so a translucent clear colour leaves translucent pixels in the
  // result.
  std::fill(canvas_.begin(), canvas_.end(), black);
  for (int64_t y = frame.screen.y0; y < frame.screen.y1; ++y)
    std::fill(frame.At(frame.screen.x0, y), frame.At(frame.screen.x1, y), clearPixel);

  for (const DrawCommand& command : list.commands) {
    if (const auto* s = std::get_if<DrawSprite>(&command)) {
      DrawSpriteCommand(frame, *s);
    } else if (const auto* t = std::get_if<DrawText>(&command)) {
      DrawTextCommand(frame, *t);
    } else if (const auto* r = std::get_if<DrawRect>(&command)) {
      DrawRectCommand(frame, *r);
    }
  }

  RasterImage out(width, height);
  uint8_t* o = out.rgba.data();
  for (uint32_t pixel : canvas_) {
    // Undoes the premultiplication, rounding to nearest. Opaque pixels are the same in both forms
    // and are copied; fully transparent ones stay the zeros that RasterImage starts with.
    uint32_t a = (pixel >> kAlphaShift) & 0xffu;
    if (a == 255) {
      std::memcpy(o, &pixel, 4);
    } else if (a != 0) {
      uint8_t bytes[4];
      std::memcpy(bytes, &pixel, 4);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min<uint32_t>(255, (bytes[c] * 255 + a / 2) / a));
      o[3] = static_cast<uint8_t>(a);
    }
    o += 4;
  }
  // Runs once drawing is over, so no picture is discarded while a command still uses it.
  TrimCache();
  return out;
}

const SoftwareRenderer::Picture* SoftwareRenderer::CachedPicture(const std::string& key, const SpriteAsset& sprite,
                                                                 int width, int height) {
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    Picture picture;
    std::string error;
    if (auto image = svg_.Rasterize(sprite.file, width, height, &error)) {
      picture.width = image->width;
      picture.height = image->height;
      picture.pixels = Premultiplied(*image);
    } else {
      // The failure is remembered too, so a missing file costs one attempt.
      ReportOnce(sprite.file.string(), "sprite \"" + sprite.name + "\": " + error);
    }
    // A failed picture adds 0 bytes but keeps its entry, whose empty pixels tell the caller to
    // draw nothing.
    cachedBytes_ += picture.pixels.size();
    it = pictures_.emplace(key, std::move(picture)).first;
  }
  it->second.lastUsed = frameNumber_;
  return &it->second;
}

void SoftwareRenderer::DrawSpriteCommand(Frame& frame, const DrawSprite& s) {
  if (!s.sprite || !Finite(s.dst) || !(s.dst.w > 0) || !(s.dst.h > 0)) return;
  DeviceRect place = frame.ToDevice(s.dst);
  if (place.Empty() || place.Intersect(frame.screen).Empty()) return;
  FillMask fill(s, place.Width(), place.Height());
  if (fill.Nothing()) return;
  Modulation tint = Modulation::FromColor(s.tint);
  if (tint.a == 0) return;

  int64_t w = place.Width(), h = place.Height();
  if (w <= SvgRasterizer::kMaxSide && h <= SvgRasterizer::kMaxSide && w * h <= kMaxCachedPixels) {
    const Picture* picture =
        CachedPicture(SpriteKey(s.sprite->file, w, h), *s.sprite, static_cast<int>(w), static_cast<int>(h));
    if (picture->pixels.empty()) return;
    frame.Blit(picture->pixels.data(), picture->width, 0, 0, place, s.flipX, s.flipY, tint, fill);
    return;
  }

  if (w > SvgRasterizer::kMaxVirtualSide || h > SvgRasterizer::kMaxVirtualSide) {
    ReportOnce(s.sprite->file.string() + " size", "sprite \"" + s.sprite->name + "\" is drawn too large (" +
                                                      std::to_string(w) + "x" + std::to_string(h) + " pixels)");
    return;
  }
  // Only the part on screen is rasterised; with a flip that part comes from
  // the opposite side of the picture.
  DeviceRect visible = place.Intersect(frame.screen);
  int64_t left = visible.x0 - place.x0, right = visible.x1 - place.x0;
  int64_t top = visible.y0 - place.y0, bottom = visible.y1 - place.y0;
  if (s.flipX) std::tie(left, right) = std::pair(w - right, w - left);
  if (s.flipY) std::tie(top, bottom) = std::pair(h - bottom, h - top);
  PixelRect region{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)};
  std::string error;
  auto image = svg_.RasterizeRegion(s.sprite->file, static_cast<int>(w), static_cast<int>(h), region, &error);
  if (!image) {
    ReportOnce(s.sprite->file.string(), "sprite \"" + s.sprite->name + "\": " + error);
    return;
  }
  std::vector<uint8_t> pixels = Premultiplied(*image);
  frame.Blit(pixels.data(), image->width, region.x, region.y, place, s.flipX, s.flipY, tint, fill);
}

void SoftwareRenderer::DrawTextCommand(Frame& frame, const DrawText& t) {
  if (t.text.empty() || !Finite(t.box) || !(t.box.w > 0) || !(t.box.h > 0)) return;
  Modulation tint = Modulation::FromColor(t.color);
  if (tint.a == 0) return;
  DeviceRect place = frame.ToDevice(t.box);
  if (place.Intersect(frame.screen).Empty()) return;
  // Snap limits each side to 2e9, so the product is at most 4e18 and fits in 64 bits.
  if (place.Width() * place.Height() > kMaxCachedPixels) {
    ReportOnce("text " + t.text, "text \"" + t.text + "\" has a box too large to draw");
    return;
  }
  float scale = static_cast<float>(frame.scale);
  // Built from the label as given, before the copy is turned white.
  std::string key = TextKey(t, scale);
  auto it = pictures_.find(key);
  if (it == pictures_.end()) {
    // Drawn in white and tinted when composited, so a colour change (a
    // blinking label) reuses the same pixels.
    DrawText white = t;
    white.color = Color::White();
    RasterImage image = text_.Render(white, scale);
    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels = Premultiplied(image);
    cachedBytes_ += picture.pixels.size();
    // An empty result is stored as well, so a label without ink is not laid out again while its
    // entry lasts.
    it = pictures_.emplace(std::move(key), std::move(picture)).first;
  }
  Picture& picture = it->second;
  picture.lastUsed = frameNumber_;
  if (picture.pixels.empty()) return;
  // The text image is clipped to its own box: ink never spills outside it.
  DeviceRect box{place.x0, place.y0, place.x0 + picture.width, place.y0 + picture.height};
  DrawSprite noFill;
  frame.Blit(picture.pixels.data(), picture.width, 0, 0, box, false, false, tint, FillMask(noFill, 1, 1));
}

void SoftwareRenderer::DrawRectCommand(Frame& frame, const DrawRect& r) {
  if (!Finite(r.dst) || !(r.dst.w > 0) || !(r.dst.h > 0)) return;
  DeviceRect area = frame.ToDevice(r.dst).Intersect(frame.screen);
  if (area.Empty()) return;
  Modulation m = Modulation::FromColor(r.color);
  // Takes the 0..256 scale to a byte: 128 gives 128 and 256 gives 255.
  auto channel = [](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + 128) >> 8); };
  if (channel(m.a) == 0) return;
  uint32_t color = Pack(channel(m.r), channel(m.g), channel(m.b), channel(m.a));
  for (int64_t y = area.y0; y < area.y1; ++y) {
    uint32_t* d = frame.At(area.x0, y);
    // The colour is already premultiplied and the area clipped, so Over can be applied directly.
    for (int64_t i = 0; i < area.Width(); ++i) d[i] = Over(d[i], color);
  }
}

void SoftwareRenderer::TrimCache() {
  if (cachedBytes_ <= cacheBudget_) return;
  std::vector<std::pair<uint64_t, const std::string*>> byAge;
  byAge.reserve(pictures_.size());
  // Holds pointers to the map's own keys to avoid copying them; each is used for the last time in
  // the find just before its entry is erased.
  for (const auto& [key, picture] : pictures_) byAge.emplace_back(picture.lastUsed, &key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [lastUsed, key] : byAge) {
    // Stops as soon as the budget is met. Pictures drawn in this frame carry the highest number
    // and go last, though they too go if they alone exceed the budget. A failed picture may be
    // dropped and tried again later, but its error is not repeated.
    if (cachedBytes_ <= cacheBudget_) break;
    auto it = pictures_.find(*key);
    cachedBytes_ -= it->second.pixels.size();
    pictures_.erase(it);
  }
}

}  // namespace snack
