/*
 * Update keeps the natural pixel size in s_width and s_height, and both sizing methods go through
 * ScaleTo, which divides the wanted pixels by it. PixelPerfect takes a fresh measurement as the
 * wanted size, while CustomPixel uses whatever customPixelVector holds.
 */
#include "game/presentation/CustomSprite.h"

namespace snack {

void CustomSprite::Describe(TypeBuilder<CustomSprite>& b) {
  using C = CustomSprite;
  b.Base<Component>();
  b.Field("width", &C::width);
  b.Field("height", &C::height);
  b.Field("customPixelVector", &C::customPixelVector);
  b.Field("pixel_per_unit", &C::pixel_per_unit);
  b.Field("_sp", &C::_sp);
  b.Field("s_width", &C::s_width);
  b.Field("s_height", &C::s_height);
  b.Method("PixelPerfect", &C::PixelPerfect);
  b.Method("CustomPixel", &C::CustomPixel);
}

void CustomSprite::Awake() {
  _sp = GetComponent<SpriteRenderer>();
  if (!_sp) engine().log.Error(Owner().Path() + ": CustomSprite needs a SpriteRenderer on its object");
}

Vec2 CustomSprite::PixelSize() const {
  const SpriteRenderer* sr = _sp.get();
  // Bounds 1.28 units wide at 100 pixels per unit count as 128 pixels.
  return sr ? sr->BoundsSize() * pixel_per_unit : Vec2();
}

void CustomSprite::Update() {
  Vec2 natural = PixelSize();
  s_width = natural.x;
  s_height = natural.y;
}

void CustomSprite::ScaleTo(Vec2 pixels) {
  // Before the first frame (or without a picture) the natural size is 0, and
  // a scale of infinity or NaN would lose the object.
  if (s_width == 0 || s_height == 0) return;
  // Wanting 200 pixels from a natural 100 gives a scale of 2; z is reset to 1.
  Owner().localScale = {pixels.x / s_width, pixels.y / s_height, 1};
}

// Overwrites customPixelVector, so a later CustomPixel repeats this size until a new one is set.
void CustomSprite::PixelPerfect() {
  Vec2 natural = PixelSize();
  width = natural.x;
  height = natural.y;
  customPixelVector = {width, height};
  ScaleTo(customPixelVector);
}

void CustomSprite::CustomPixel() { ScaleTo(customPixelVector); }

}  // namespace snack
