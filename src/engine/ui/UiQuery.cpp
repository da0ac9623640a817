#include "engine/ui/UiQuery.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace snack::ui {

Vec2 WorldToScreen(const Engine& engine, Vec3 world) {
  if (const Camera* cam = Camera::Main(engine)) return cam->WorldToScreenPoint(world);
  return {kLogicalWidth / 2.0f + world.x, kLogicalHeight / 2.0f - world.y};
}

Vec3 ScreenToWorld(const Engine& engine, Vec2 screen) {
  if (const Camera* cam = Camera::Main(engine)) return cam->ScreenToWorldPoint(screen);
  return {screen.x - kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - screen.y, 0};
}

std::optional<RectF> ScreenRect(const SceneObject& object) {
  std::vector<PlacedGraphic> graphics = PlaceObjectGraphics(object, GraphicSet::Any);
  for (auto kind : {PlacedGraphic::Kind::Image, PlacedGraphic::Kind::Text, PlacedGraphic::Kind::Collider,
                    PlacedGraphic::Kind::Sprite}) {
    auto it = std::find_if(graphics.begin(), graphics.end(), [kind](const PlacedGraphic& g) { return g.kind == kind; });
    if (it != graphics.end()) return it->rect;
  }
  return std::nullopt;
}

std::vector<DrawnLabel> DrawnLabels(const Engine& engine) {
  std::vector<DrawnLabel> labels;
  for (const PlacedGraphic& g : PlaceGraphics(engine, GraphicSet::Drawn)) {
    if (g.kind != PlacedGraphic::Kind::Text || g.rect.w <= 0 || g.rect.h <= 0) continue;
    const auto& text = static_cast<const Text&>(*g.component);
    const float size = text.fontSize * g.textScale;
    if (text.color.a > 0 && size > 0) labels.push_back({&text, g.rect, size, text.minFontSize * g.textScale});
  }
  return labels;
}

SceneObject* RaycastObject(const Engine& engine, Vec2 screen) {
  std::vector<PlacedGraphic> graphics = PlaceGraphics(engine, GraphicSet::Raycast);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    RectF r = it->rect;
    if (r.w <= 0 || r.h <= 0) continue;
    if (r.w < kMinHitSize) {
      r.x -= (kMinHitSize - r.w) / 2;
      r.w = kMinHitSize;
    }
    if (r.h < kMinHitSize) {
      r.y -= (kMinHitSize - r.h) / 2;
      r.h = kMinHitSize;
    }
    if (r.Contains(screen.x, screen.y)) return &it->component->Owner();
  }
  return nullptr;
}

std::vector<Component*> PointerChain(const Engine& engine, Vec2 screen) {
  std::vector<Component*> chain;
  for (SceneObject* o = RaycastObject(engine, screen); o; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->HandlesPointer()) {
        chain.push_back(c.get());
      } else if (auto* control = dynamic_cast<const Selectable*>(c.get()); control && control->IsActiveAndEnabled()) {
        return chain;
      }
    }
  }
  return chain;
}

Component* TopmostHandler(const Engine& engine, Vec2 screen) {
  std::vector<Component*> chain = PointerChain(engine, screen);
  return chain.empty() ? nullptr : chain.front();
}

bool IsPressable(const SceneObject& object) {
  std::optional<RectF> rect = ScreenRect(object);
  if (!rect) return false;
  Vec2 centre{rect->x + rect->w / 2, rect->y + rect->h / 2};
  Component* handler = TopmostHandler(object.engine(), centre);
  return handler && &handler->Owner() == &object;
}

}  // namespace snack::ui
