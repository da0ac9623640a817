/*
 * Gives a picture button-like feedback and reports its clicks. Awake settles which component draws
 * the picture and remembers its sprite; pointer down and up then go through Show, which tints that
 * component and may swap its sprite. Clicks take a separate path straight to the onClick
 * listeners.
 */
#include "game/presentation/SpriteButton.h"

namespace snack {

void SpriteButton::Describe(TypeBuilder<SpriteButton>& b) {
  using C = SpriteButton;
  b.Base<Component>();
  b.Field("onPress", &C::onPress);
  b.Field("onRelease", &C::onRelease);
  b.Field("SpriteHovers", &C::SpriteHovers);
  b.Field("onPressSprite", &C::onPressSprite);
  b.Field("onClick", &C::onClick);
  b.Field("_spriteRenderer", &C::_spriteRenderer);
  b.Field("_image", &C::_image);
  b.Field("_normalSprite", &C::_normalSprite);
  b.Enum("_mode", &C::_mode, {{"SpriteRenderer", RendererMode::SpriteRenderer}, {"Image", RendererMode::Image}});
  b.Method("TestClick", &C::TestClick);
}

void SpriteButton::Awake() {
  // A SpriteRenderer wins when the object also has an Image. The sprite is read here, before a
  // press can replace it, because the release puts this one back.
  if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) {
    _spriteRenderer = sr;
    _mode = RendererMode::SpriteRenderer;
    _normalSprite = sr->sprite;
    return;
  }
  _mode = RendererMode::Image;
  _image = GetComponent<Image>();
  if (_image) {
    _normalSprite = _image->sprite;
  } else {
    engine().log.Error(Owner().Path() + ": SpriteButton needs a SpriteRenderer or an Image on its object");
  }
}

// A null sprite changes the tint alone. Each case returns even when its component is gone, so the
// warning is reached just for a _mode that is neither value.
void SpriteButton::Show(Color tint, const Sprite* sprite) {
  switch (_mode) {
    case RendererMode::SpriteRenderer:
      if (SpriteRenderer* sr = _spriteRenderer.get()) {
        sr->color = tint;
        if (sprite) sr->sprite = *sprite;
      }
      return;
    case RendererMode::Image:
      if (Image* image = _image.get()) {
        image->color = tint;
        if (sprite) image->sprite = *sprite;
      }
      return;
  }
  engine().log.Warning("No Sprite Renderer or UI Image Component Found");
}

bool SpriteButton::OnPointerDown(const PointerEvent&) {
  Show(onPress, SpriteHovers ? &onPressSprite : nullptr);
  return true;
}

bool SpriteButton::OnPointerUp(const PointerEvent&) {
  // Restores the sprite seen in Awake, so with SpriteHovers on, a picture assigned to the
  // component later is replaced at the next release unless _normalSprite is updated too.
  Show(onRelease, SpriteHovers ? &_normalSprite : nullptr);
  return true;
}

bool SpriteButton::OnPointerClick(const PointerEvent&) {
  engine().Call(onClick);
  return true;
}

void SpriteButton::TestClick() { engine().log.Info(Owner().name + " is Showing Click Debug"); }

}  // namespace snack
