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
  // A plain clamp, with no snapping: the kitchen's bars rely on float steps
  // of 0.02 from 1 reaching exactly 0 on the 51st step (the 50th leaves
  // about 4e-7), which is where the fryer's 5.2 s to cook and 15.5 s to burn come from.
  if (!(amount > 0)) amount = 0;  // also catches NaN
  if (amount > 1) amount = 1;
  fillAmount_ = amount;
}

Vec2 Image::DrawnSize() const {
  if (size.x != 0 || size.y != 0) return size;
  if (sprite) return {sprite.asset->width, sprite.asset->height};
  return {100, 100};
}

}  // namespace snack
