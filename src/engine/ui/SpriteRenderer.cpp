/*
 * Measures a world picture by its explicit size or else by its sprite's dimensions, and registers
 * its settings by name.
 */
#include "engine/ui/SpriteRenderer.h"

namespace snack {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& b) {
  b.Base<Component>();
  b.Field("sprite", &SpriteRenderer::sprite);
  b.Field("color", &SpriteRenderer::color);
  b.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  b.Field("size", &SpriteRenderer::size);
  b.Field("flipX", &SpriteRenderer::flipX);
  b.Field("flipY", &SpriteRenderer::flipY);
}

Vec2 SpriteRenderer::DrawnSize() const {
  // One nonzero axis is enough to count as an explicit size: 50,0 is returned as it is.
  if (size.x != 0 || size.y != 0) return size;
  if (sprite) return {sprite.asset->width, sprite.asset->height};
  return {};
}

Vec2 SpriteRenderer::BoundsSize() const { return DrawnSize() * (1 / kSpritePixelsPerUnit); }

}  // namespace snack
