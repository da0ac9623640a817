#pragma once

#include "engine/Engine.h"
#include "engine/ui/SpriteRenderer.h"

namespace snack {

// Sizes its sprite renderer's picture by pixels: PixelPerfect shows it at its
// natural size, CustomPixel at customPixelVector pixels. The natural size is
// measured every frame, so either needs one frame to have run first; until
// then they leave the scale alone.
class CustomSprite : public Component {
 public:
  static void Describe(TypeBuilder<CustomSprite>& b);

  float width = 0;         // pixels
  float height = 0;        // pixels
  Vec2 customPixelVector;  // wanted size in pixels
  float pixel_per_unit = 100;
  Ref<SpriteRenderer> _sp;
  float s_width = 0;  // natural size in pixels, from the last frame
  float s_height = 0;

  void Awake() override;
  void Update() override;
  void PixelPerfect();
  void CustomPixel();

 private:
  Vec2 PixelSize() const;
  void ScaleTo(Vec2 pixels);
};

}  // namespace snack
