#include "engine/ui/Image.h"

namespace snack {

void Image::Describe(TypeBuilder<Image>& b) {
  b.Base<Component>();
  b.Field("sprite", &Image::sprite);
  b.Field("color", &Image::color);
  b.Field("size", &Image::size);
  b.Field("raycastTarget", &Image::raycastTarget);
  b.Enum("fillMethod", &Image::fillMethod,
         {{"None", FillMethod::None},
          {"Horizontal", FillMethod::Horizontal},
          {"Vertical", FillMethod::Vertical},
          {"Radial360", FillMethod::Radial360}});
  b.Field("fillOrigin", &Image::fillOrigin);
  b.Field("fillClockwise", &Image::fillClockwise);
  b.Property<float>(
      "fillAmount", [](const Image& i) { return i.FillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

void Image::SetFillAmount(float amount) {
  // Bars are stepped by 0.02 at a time; float steps leave crumbs such as
  // 1e-7 that must still read as empty or full.
  constexpr float kSnap = 1e-5f;
  if (!(amount > kSnap)) amount = 0;  // also catches NaN
  if (amount > 1 - kSnap) amount = 1;
  fillAmount_ = amount;
}

Vec2 Image::DrawnSize() const {
  if (size.x != 0 || size.y != 0) return size;
  if (sprite) return {sprite.asset->width, sprite.asset->height};
  return {100, 100};
}

}  // namespace snack
