#include "engine/ui/PlacedGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace snack::ui {

namespace {

// Maps world units to the logical screen: through the main camera for the
// world layer, fixed for screen-space canvases.
struct View {
  Vec3 eye;
  float pixelsPerUnit = 1;
  Vec2 Map(float x, float y) const {
    return {kLogicalWidth / 2.0f + (x - eye.x) * pixelsPerUnit, kLogicalHeight / 2.0f - (y - eye.y) * pixelsPerUnit};
  }
};

struct Views {
  View world;
  View screen;
};

Views ViewsOf(const Engine& engine) {
  Views v;
  if (const Camera* cam = Camera::Main(engine)) v.world = {cam->Owner().Position(), cam->PixelsPerUnit()};
  return v;
}

// Where an object's graphics go, from its nearest canvas.
struct Placement {
  const Canvas* canvas = nullptr;
  bool Hidden() const { return canvas && !canvas->IsEnabled(); }
  // Pictures and labels: under a screen-space canvas, or no canvas at all,
  // they sit on the screen.
  bool UiOnScreen() const { return !canvas || canvas->screenSpace; }
  int32_t CanvasOrder() const { return canvas ? canvas->sortingOrder : 0; }
};

const Canvas* CanvasOn(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) return canvas;
  return nullptr;
}

class Placer {
 public:
  Placer(const Views& views, GraphicSet set, std::vector<PlacedGraphic>& out,
         std::unordered_map<const Image*, Color>* tints)
      : views_(views), set_(set), out_(out), tints_(tints) {}

  void Object(const SceneObject& o, Vec3 pos, Vec3 scale, Placement where) {
    if (where.Hidden()) return;
    for (const auto& owned : o.Components()) {
      const Component* c = owned.get();
      if (!c->IsEnabled()) continue;
      if (auto* sr = dynamic_cast<const SpriteRenderer*>(c)) {
        if (set_ != GraphicSet::Raycast && (set_ == GraphicSet::Any || sr->sprite))
          Add(PlacedGraphic::Kind::Sprite, c, pos, scale, sr->DrawnSize(), Layer::World, sr->sortingOrder);
      } else if (auto* image = dynamic_cast<const Image*>(c)) {
        if (set_ != GraphicSet::Raycast || image->raycastTarget)
          AddUi(PlacedGraphic::Kind::Image, c, pos, scale, image->DrawnSize(), where);
      } else if (auto* text = dynamic_cast<const Text*>(c)) {
        bool wanted = set_ == GraphicSet::Any || (set_ == GraphicSet::Drawn ? !text->text.empty() : text->raycastTarget);
        if (wanted) AddUi(PlacedGraphic::Kind::Text, c, pos, scale, text->size, where);
      } else if (auto* box = dynamic_cast<const BoxCollider2D*>(c)) {
        if (set_ != GraphicSet::Drawn) AddCollider(*box, pos, scale, where);
      } else if (auto* button = dynamic_cast<const Button*>(c)) {
        if (tints_ && o.ActiveInHierarchy())
          if (const Image* target = button->TargetImage()) (*tints_)[target] = button->StateTint();
      }
    }
  }

 private:
  void AddUi(PlacedGraphic::Kind kind, const Component* c, Vec3 pos, Vec3 scale, Vec2 size, Placement where) {
    Layer layer = where.UiOnScreen() ? Layer::Screen : Layer::World;
    Add(kind, c, pos, scale, size, layer, where.CanvasOrder());
  }

  void AddCollider(const BoxCollider2D& box, Vec3 pos, Vec3 scale, Placement where) {
    // A hit box sits with the picture on its object; on its own it is a
    // world object unless a canvas holds it.
    Layer layer = where.canvas && where.canvas->screenSpace ? Layer::Screen : Layer::World;
    int32_t order = where.CanvasOrder();
    if (!where.canvas)
      if (const auto* sr = box.Owner().GetComponent<SpriteRenderer>()) order = sr->sortingOrder;
    Vec3 centre{pos.x + box.offset.x * scale.x, pos.y + box.offset.y * scale.y, pos.z};
    Add(PlacedGraphic::Kind::Collider, &box, centre, scale, box.size, layer, order);
  }

  void Add(PlacedGraphic::Kind kind, const Component* c, Vec3 centre, Vec3 scale, Vec2 size, Layer layer,
           int32_t order) {
    const View& view = layer == Layer::Screen ? views_.screen : views_.world;
    Vec2 mid = view.Map(centre.x, centre.y);
    float w = size.x * scale.x * view.pixelsPerUnit;
    float h = size.y * scale.y * view.pixelsPerUnit;
    PlacedGraphic g;
    g.kind = kind;
    g.component = c;
    g.rect = {mid.x - std::fabs(w) / 2, mid.y - std::fabs(h) / 2, std::fabs(w), std::fabs(h)};
    g.textScale = std::fabs(scale.y) * view.pixelsPerUnit;
    g.flipX = w < 0;
    g.flipY = h < 0;
    g.layer = layer;
    g.order = order;
    out_.push_back(g);
  }

  const Views& views_;
  GraphicSet set_;
  std::vector<PlacedGraphic>& out_;
  std::unordered_map<const Image*, Color>* tints_;
};

void Walk(Placer& placer, const SceneObject& o, Vec3 parentPos, Vec3 parentScale, Placement where) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  // The same sums as SceneObject::Position and LossyScale, done once per
  // level instead of once per object and ancestor.
  Vec3 pos = parentPos + o.localPosition.Scaled(parentScale);
  Vec3 scale = parentScale.Scaled(o.localScale);
  if (const Canvas* canvas = CanvasOn(o)) where.canvas = canvas;
  placer.Object(o, pos, scale, where);
  for (const auto& child : o.Children()) Walk(placer, *child, pos, scale, where);
}

}  // namespace

std::vector<PlacedGraphic> PlaceGraphics(const Engine& engine, GraphicSet set,
                                         std::unordered_map<const Image*, Color>* tints) {
  std::vector<PlacedGraphic> out;
  Views views = ViewsOf(engine);
  Placer placer(views, set, out, tints);
  for (const auto& root : engine.Roots()) Walk(placer, *root, Vec3(), Vec3(1, 1, 1), Placement{});
  std::stable_sort(out.begin(), out.end(), [](const PlacedGraphic& a, const PlacedGraphic& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  return out;
}

std::vector<PlacedGraphic> PlaceObjectGraphics(const SceneObject& object, GraphicSet set) {
  std::vector<PlacedGraphic> out;
  if (!object.ActiveInHierarchy()) return out;
  Placement where;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (o->IsDestroyed()) return out;
    if (!where.canvas) where.canvas = CanvasOn(*o);
  }
  Views views = ViewsOf(object.engine());
  Placer placer(views, set, out, nullptr);
  placer.Object(object, object.Position(), object.LossyScale(), where);
  return out;
}

}  // namespace snack::ui
