#pragma once

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace snack {

// A picture that answers the pointer: tinted (and, with SpriteHovers, swapped
// for onPressSprite) while pressed, given its release tint and picture back
// on release, and calling onClick on a click. The picture is the object's
// sprite renderer, else its UI image. It shares the press with a Button or a
// drag on the same object.
class SpriteButton : public Component {
 public:
  enum class RendererMode : int32_t { SpriteRenderer = 0, Image = 1 };

  static void Describe(TypeBuilder<SpriteButton>& b);

  Color onPress;    // tint while pressed; opaque white by default
  Color onRelease;  // tint after release; opaque white by default
  bool SpriteHovers = false;
  Sprite onPressSprite;
  Listeners onClick;
  Ref<SpriteRenderer> _spriteRenderer;
  Ref<Image> _image;
  Sprite _normalSprite;  // the picture at creation, shown again on release
  RendererMode _mode = RendererMode::SpriteRenderer;

  void Awake() override;
  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  void AddFocusPlaces(std::vector<SceneObject*>& places) override { places.push_back(&Owner()); }
  bool OnPointerDown(const PointerEvent&) override;
  bool OnPointerUp(const PointerEvent&) override;
  bool OnPointerClick(const PointerEvent&) override;
  // Writes "<object name> is Showing Click Debug" to the log.
  void TestClick();

 private:
  // Gives the picture a tint and, when `sprite` is set, a picture.
  void Show(Color tint, const Sprite* sprite);
};

}  // namespace snack
