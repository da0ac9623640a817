#include "engine/ui/UiQuery.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace snack::ui {

Vec2 WorldToScreen(const Engine& engine, Vec3 world) {
  if (const Camera* cam = Camera::Main(engine)) return cam->WorldToScreenPoint(world);
  // World y points up and screen y down, hence the subtraction.
  return {kLogicalWidth / 2.0f + world.x, kLogicalHeight / 2.0f - world.y};
}

Vec3 ScreenToWorld(const Engine& engine, Vec2 screen) {
  if (const Camera* cam = Camera::Main(engine)) return cam->ScreenToWorldPoint(screen);
  return {screen.x - kLogicalWidth / 2.0f, kLogicalHeight / 2.0f - screen.y, 0};
}

std::optional<RectF> ChosenRect(const std::vector<const PlacedGraphic*>& graphics) {
  for (auto kind : {PlacedGraphic::Kind::Image, PlacedGraphic::Kind::Text, PlacedGraphic::Kind::Collider,
                    PlacedGraphic::Kind::Sprite}) {
    auto it =
        std::find_if(graphics.begin(), graphics.end(), [kind](const PlacedGraphic* g) { return g->kind == kind; });
    if (it != graphics.end()) return (*it)->rect;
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

std::optional<RectF> ScreenRect(const SceneObject& object) {
  std::vector<PlacedGraphic> graphics = PlaceObjectGraphics(object, GraphicSet::Any);
  std::vector<const PlacedGraphic*> each;
  for (const PlacedGraphic& g : graphics) each.push_back(&g);
  return ChosenRect(each);
}

HitTest::HitTest(const Engine& engine) : graphics_(PlaceGraphics(engine, GraphicSet::Raycast)) {}

HitTest::HitTest(const std::vector<PlacedGraphic>& all) {
  for (const PlacedGraphic& g : all) {
    bool catches = false;
    switch (g.kind) {
      case PlacedGraphic::Kind::Image:
        catches = static_cast<const Image*>(g.component)->raycastTarget;
        break;
      case PlacedGraphic::Kind::Text:
        catches = static_cast<const Text*>(g.component)->raycastTarget;
        break;
      case PlacedGraphic::Kind::Collider:
        catches = true;
        break;
      case PlacedGraphic::Kind::Sprite:
        break;
    }
    if (catches) graphics_.push_back(g);
  }
}

SceneObject* HitTest::RaycastObject(Vec2 screen) const {
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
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

std::vector<Component*> HitTest::PointerChain(Vec2 screen) const {
  std::vector<Component*> chain;
  for (SceneObject* o = RaycastObject(screen); o; o = o->Parent()) {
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

Component* HitTest::TopmostHandler(Vec2 screen) const {
  std::vector<Component*> chain = PointerChain(screen);
  return chain.empty() ? nullptr : chain.front();
}

SceneObject* RaycastObject(const Engine& engine, Vec2 screen) { return HitTest(engine).RaycastObject(screen); }

std::vector<Component*> PointerChain(const Engine& engine, Vec2 screen) { return HitTest(engine).PointerChain(screen); }

Component* TopmostHandler(const Engine& engine, Vec2 screen) { return HitTest(engine).TopmostHandler(screen); }

bool IsPressable(const SceneObject& object) {
  std::optional<RectF> rect = ScreenRect(object);
  if (!rect) return false;
  Vec2 centre{rect->x + rect->w / 2, rect->y + rect->h / 2};
  Component* handler = TopmostHandler(object.engine(), centre);
  // A handler on a parent or child does not count, even if it would take the press.
  return handler && &handler->Owner() == &object;
}

}  // namespace snack::ui
