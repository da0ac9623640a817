#include "backends/web/DrawRecords.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace snack {

namespace {

float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

bool Finite(const RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

float* Begin(std::vector<float>& records, float kind, int id, const DeviceRect& r, const Color& c) {
  records.resize(records.size() + DrawRecords::kFloats, 0.0f);
  float* f = records.data() + records.size() - DrawRecords::kFloats;
  f[0] = kind;
  f[1] = static_cast<float>(id);
  f[2] = static_cast<float>(r.x0);
  f[3] = static_cast<float>(r.y0);
  f[4] = static_cast<float>(r.x1);
  f[5] = static_cast<float>(r.y1);
  f[6] = Unit(c.r);
  f[7] = Unit(c.g);
  f[8] = Unit(c.b);
  f[9] = Unit(c.a);
  return f;
}

// The pixels the text image covers: its box's corner, and the box's size
// rounded on its own, as the software renderer sizes its text images.
DeviceRect TextPlace(const DrawText& t, const DeviceView& view) {
  DeviceRect place = view.ToDevice(t.box);
  auto side = [&](float logical) {
    return static_cast<int32_t>(std::clamp(std::lround(static_cast<double>(logical) * view.Scale()), 0L, 1L << 16));
  };
  place.x1 = place.x0 + side(t.box.w);
  place.y1 = place.y0 + side(t.box.h);
  return place;
}

}  // namespace

void DrawRecords::DefineSprites(const AssetCatalog& assets) {
  for (const SpriteAsset* sprite : assets.Sprites()) SpriteIndex(sprite);
}

int DrawRecords::SpriteIndex(const SpriteAsset* sprite) {
  auto it = sprites_.find(sprite);
  if (it != sprites_.end()) return it->second;
  int index = static_cast<int>(sprites_.size());
  sprites_.emplace(sprite, index);
  page_.DefineSprite(index, sprite->file.string(), sprite->width, sprite->height);
  return index;
}

int DrawRecords::TextId(const std::string& text) {
  auto it = texts_.find(text);
  if (it != texts_.end()) return it->second;
  if (texts_.size() >= kMaxTexts) {
    texts_.clear();
    page_.ForgetTexts();
  }
  int id = static_cast<int>(texts_.size());
  texts_.emplace(text, id);
  page_.DefineText(id, text);
  return id;
}

void DrawRecords::Encode(const DrawList& list, const DeviceView& view, std::vector<float>& records,
                         std::vector<DeviceRect>& bounds) {
  records.clear();
  bounds.clear();
  const DeviceRect& screen = view.Screen();
  for (const DrawCommand& command : list.commands) {
    if (const auto* s = std::get_if<DrawSprite>(&command)) {
      if (!s->sprite || !Finite(s->dst) || !(s->dst.w > 0) || !(s->dst.h > 0) || !(Unit(s->tint.a) > 0)) continue;
      float amount = std::isfinite(s->fillAmount) ? std::clamp(s->fillAmount, 0.0f, 1.0f) : 1.0f;
      bool filled =
          s->fill == FillMethod::Horizontal || s->fill == FillMethod::Vertical || s->fill == FillMethod::Radial360;
      if (filled && amount <= 0) continue;
      DeviceRect place = view.ToDevice(s->dst);
      DeviceRect visible = place.Intersect(screen);
      if (visible.Empty()) continue;
      float* f = Begin(records, kSprite, SpriteIndex(s->sprite), place, s->tint);
      f[10] = filled && amount < 1 ? static_cast<float>(s->fill) : 0.0f;
      f[11] = amount;
      f[12] = static_cast<float>(s->fillOrigin);
      f[13] = static_cast<float>((s->fillClockwise ? kClockwise : 0) | (s->flipX ? kFlipX : 0) |
                                 (s->flipY ? kFlipY : 0) | (s->scaling ? kScaling : 0));
      bounds.push_back(visible);
    } else if (const auto* t = std::get_if<DrawText>(&command)) {
      if (t->text.empty() || !Finite(t->box) || !(t->box.w > 0) || !(t->box.h > 0) || !(Unit(t->color.a) > 0)) continue;
      DeviceRect place = TextPlace(*t, view);
      DeviceRect visible = place.Intersect(screen);
      if (visible.Empty()) continue;
      float* f = Begin(records, kText, TextId(t->text), place, t->color);
      f[10] = std::isfinite(t->size) ? std::clamp(t->size, 0.0f, 4096.0f) : 0.0f;
      f[11] = static_cast<float>((t->bold ? kBold : 0) | (t->wrap ? kWrap : 0));
      f[12] = static_cast<float>(t->halign);
      f[13] = static_cast<float>(t->valign);
      f[14] = t->box.w;
      f[15] = t->box.h;
      f[16] = std::isfinite(t->minSize) ? std::clamp(t->minSize, 0.0f, f[10]) : 0.0f;
      bounds.push_back(visible);
    } else if (const auto* r = std::get_if<DrawRect>(&command)) {
      if (!Finite(r->dst) || !(r->dst.w > 0) || !(r->dst.h > 0) || !(Unit(r->color.a) > 0)) continue;
      DeviceRect visible = view.ToDevice(r->dst).Intersect(screen);
      if (visible.Empty()) continue;
      Begin(records, kRect, 0, visible, r->color);
      bounds.push_back(visible);
    }
  }
}

}  // namespace snack
