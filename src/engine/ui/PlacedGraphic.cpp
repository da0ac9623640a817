#include "engine/ui/PlacedGraphic.h"

#include <algorithm>
#include <cmath>
#include <forward_list>

#include "engine/Engine.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"

namespace snack::ui {

namespace {

// Maps world units to the logical screen: through the main camera for the
// world layer, fixed for screen-space canvases.
struct View {
  Vec3 eye;
  float pixelsPerUnit = 1;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// What a component is to the walk. Found by comparing registered types
// rather than by casting, which keeps a walk over a full scene cheap.
enum class Role { None, Canvas, Sprite, Image, Text, Box, Button, Camera };

struct Roles {
  const TypeInfo* canvas;
  const TypeInfo* sprite;
  const TypeInfo* image;
  const TypeInfo* text;
  const TypeInfo* box;
  const TypeInfo* button;
  const TypeInfo* camera;
  const TypeInfo* tweenScale;

  explicit Roles(const TypeRegistry& r)
      : canvas(&r.Of<Canvas>()),
        sprite(&r.Of<SpriteRenderer>()),
        image(&r.Of<Image>()),
        text(&r.Of<Text>()),
        box(&r.Of<BoxCollider2D>()),
        button(&r.Of<Button>()),
        camera(&r.Of<Camera>()),
        tweenScale(&r.Of<TweenScale>()) {}

  Role Of(const Component& c) const {
    for (const TypeInfo* t = &c.Type(); t; t = t->base) {
      if (t == image) return Role::Image;
      if (t == text) return Role::Text;
      if (t == sprite) return Role::Sprite;
      if (t == box) return Role::Box;
      if (t == button) return Role::Button;
      if (t == canvas) return Role::Canvas;
      if (t == camera) return Role::Camera;
    }
    return Role::None;
  }
};

// Where an object's graphics go, from its nearest canvas.
struct Placement {
  const Canvas* canvas = nullptr;
  bool Hidden() const { return canvas && !canvas->IsEnabled(); }
  // Pictures and labels: under a screen-space canvas, or no canvas at all,
  // they sit on the screen.
  bool UiOnScreen() const { return !canvas || canvas->screenSpace; }
  int32_t CanvasOrder() const { return canvas ? canvas->sortingOrder : 0; }
  // A scale tween of the object or of one above it is playing.
  bool scaling = false;
};

// A graphic before the view is applied: centre and signed size in world units.
struct Pending {
  PlacedGraphic graphic;
  Vec2 centre;
  Vec2 size;
  float scaleY = 1;
};

class Placer {
 public:
  Placer(const Roles& roles, GraphicSet set, ButtonTints* tints) : roles_(roles), set_(set), tints_(tints) {}

  bool Scaling(const SceneObject& o) const {
    for (const auto& c : o.Components())
      if (c->IsEnabled())
        for (const TypeInfo* t = &c->Type(); t; t = t->base)
          if (t == roles_.tweenScale) return true;
    return false;
  }

  const Canvas* CanvasOn(const SceneObject& o) const {
    for (const auto& c : o.Components())
      if (roles_.Of(*c) == Role::Canvas) return static_cast<const Canvas*>(c.get());
    return nullptr;
  }

  // kTinting: the walk gathers the buttons' tints (for drawing); hit tests
  // and look-ups walk without that work.
  template <bool kTinting>
  void Walk(const SceneObject& o, Vec3 parentPos, Vec3 parentScale, Placement where) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    // The same sums as SceneObject::Position and LossyScale, done once per
    // level instead of once per object and ancestor.
    Vec3 pos = parentPos + o.localPosition.Scaled(parentScale);
    Vec3 scale = parentScale.Scaled(o.localScale);
    if (const Canvas* canvas = CanvasOn(o)) where.canvas = canvas;
    if (!where.scaling) where.scaling = Scaling(o);
    if constexpr (kTinting) {
      // A press tint holds for the object and everything below it.
      const Color* above = pressTint_;
      if (!childTints_.empty())
        if (auto it = childTints_.find(&o); it != childTints_.end()) pressTint_ = Combine(pressTint_, it->second);
      Object<true>(o, pos, scale, where);
      for (const auto& child : o.Children()) Walk<true>(*child, pos, scale, where);
      pressTint_ = above;
    } else {
      Object<false>(o, pos, scale, where);
      for (const auto& child : o.Children()) Walk<false>(*child, pos, scale, where);
    }
  }

  template <bool kTinting>
  void Object(const SceneObject& o, Vec3 pos, Vec3 scale, Placement where) {
    [[maybe_unused]] const Color* before = pressTint_;
    [[maybe_unused]] size_t first = pending_.size();
    for (const auto& owned : o.Components()) {
      const Component* c = owned.get();
      if (!c->IsEnabled()) continue;
      Role role = roles_.Of(*c);
      if (role == Role::Camera) {
        NoteCamera(static_cast<const Camera&>(*c));
        continue;
      }
      if (where.Hidden()) continue;
      switch (role) {
        case Role::Button:
          if constexpr (kTinting) NoteButton(static_cast<const Button&>(*c), o);
          break;
        case Role::Sprite: {
          const auto& sr = static_cast<const SpriteRenderer&>(*c);
          if (set_ == GraphicSet::Any || (set_ == GraphicSet::Drawn && sr.sprite))
            Add(PlacedGraphic::Kind::Sprite, c, pos, scale, sr.DrawnSize(), Layer::World, sr.sortingOrder,
                where.scaling);
          break;
        }
        case Role::Image: {
          const auto& image = static_cast<const Image&>(*c);
          if (set_ != GraphicSet::Raycast || image.raycastTarget)
            AddUi(PlacedGraphic::Kind::Image, c, pos, scale, image.DrawnSize(), where);
          break;
        }
        case Role::Text: {
          const auto& text = static_cast<const Text&>(*c);
          bool wanted =
              set_ == GraphicSet::Any || (set_ == GraphicSet::Drawn ? !text.text.empty() : text.raycastTarget);
          if (wanted) AddUi(PlacedGraphic::Kind::Text, c, pos, scale, text.size, where);
          break;
        }
        case Role::Box:
          if (set_ != GraphicSet::Drawn) AddBox(static_cast<const BoxCollider2D&>(*c), pos, scale, where);
          break;
        default:
          break;
      }
    }
    // A pressed button of the object tints its graphics placed before it too.
    if constexpr (kTinting)
      if (pressTint_ != before)
        for (size_t i = first; i < pending_.size(); ++i) tints_->press[pending_[i].graphic.component] = *pressTint_;
  }

  // A press tint on top of `under` (none: opaque white), kept for the walk.
  const Color* Combine(const Color* under, Color tint) {
    pressTints_.push_front(under ? Multiply(*under, tint) : tint);
    return &pressTints_.front();
  }

  // The walk meets cameras on its way; the main one is the first tagged
  // "MainCamera", else the first of all, as Camera::Main picks it.
  const Camera* MainCamera() const { return tagged_ ? tagged_ : first_; }

  // Applies the views and hands over the graphics in walk order.
  std::vector<PlacedGraphic> Finish(const Camera* camera) {
    View views[2];
    if (camera) views[0] = {camera->Owner().Position(), camera->PixelsPerUnit()};
    std::vector<PlacedGraphic> out;
    out.reserve(pending_.size());
    for (const Pending& p : pending_) {
      PlacedGraphic g = p.graphic;
      const View& view = views[g.layer == Layer::Screen ? 1 : 0];
      float k = view.pixelsPerUnit;
      float midX = kLogicalWidth / 2.0f + (p.centre.x - view.eye.x) * k;
      float midY = kLogicalHeight / 2.0f - (p.centre.y - view.eye.y) * k;
      float w = std::fabs(p.size.x * k);
      float h = std::fabs(p.size.y * k);
      g.rect = {midX - w / 2, midY - h / 2, w, h};
      g.textScale = std::fabs(p.scaleY) * k;
      out.push_back(g);
    }
    return out;
  }

 private:
  // The tint a button lays on its target. A pressed button that tints its
  // children tints everything from its target's object down instead, when
  // that object is this one or below it (the walk has yet to place it); any
  // other target takes the plain tint.
  void NoteButton(const Button& button, const SceneObject& o) {
    const Image* target = button.TargetImage();
    if (!target) return;
    const SceneObject& holder = target->Owner();
    if (button.TintsChildrenNow() && (&holder == &o || holder.IsDescendantOf(o))) {
      if (&holder == &o)
        pressTint_ = Combine(pressTint_, button.pressedColor);
      else
        childTints_[&holder] = button.pressedColor;
      return;
    }
    tints_->state[target] = button.StateTint();
  }

  void NoteCamera(const Camera& camera) {
    if (!first_) first_ = &camera;
    if (!tagged_ && camera.Owner().tag == "MainCamera") tagged_ = &camera;
  }

  void AddUi(PlacedGraphic::Kind kind, const Component* c, Vec3 pos, Vec3 scale, Vec2 size, Placement where) {
    Layer layer = where.UiOnScreen() ? Layer::Screen : Layer::World;
    Add(kind, c, pos, scale, size, layer, where.CanvasOrder(), where.scaling);
  }

  void AddBox(const BoxCollider2D& box, Vec3 pos, Vec3 scale, Placement where) {
    // A hit box sits with the picture on its object; on its own it is a
    // world object unless a canvas holds it.
    Layer layer = where.canvas && where.canvas->screenSpace ? Layer::Screen : Layer::World;
    int32_t order = where.CanvasOrder();
    if (!where.canvas)
      for (const auto& c : box.Owner().Components())
        if (roles_.Of(*c) == Role::Sprite) {
          order = static_cast<const SpriteRenderer&>(*c).sortingOrder;
          break;
        }
    Vec3 centre{pos.x + box.offset.x * scale.x, pos.y + box.offset.y * scale.y, pos.z};
    Add(PlacedGraphic::Kind::Collider, &box, centre, scale, box.size, layer, order);
  }

  void Add(PlacedGraphic::Kind kind, const Component* c, Vec3 centre, Vec3 scale, Vec2 size, Layer layer, int32_t order,
           bool scaling = false) {
    Pending p;
    p.graphic.scaling = scaling;
    p.graphic.kind = kind;
    p.graphic.component = c;
    p.graphic.layer = layer;
    p.graphic.order = order;
    if (pressTint_) tints_->press[c] = *pressTint_;
    p.size = {size.x * scale.x, size.y * scale.y};
    p.graphic.flipX = p.size.x < 0;
    p.graphic.flipY = p.size.y < 0;
    p.centre = {centre.x, centre.y};
    p.scaleY = scale.y;
    pending_.push_back(p);
  }

  const Roles& roles_;
  GraphicSet set_;
  ButtonTints* tints_;
  std::vector<Pending> pending_;
  std::unordered_map<const SceneObject*, Color> childTints_;  // target objects of pressed buttons below their object
  const Color* pressTint_ = nullptr;                          // on the object being placed; none: white
  std::forward_list<Color> pressTints_;  // what the press tints point at; costs nothing until a press
  const Camera* first_ = nullptr;
  const Camera* tagged_ = nullptr;
};

}  // namespace

std::vector<PlacedGraphic> PlaceGraphics(const Engine& engine, GraphicSet set, ButtonTints* tints,
                                         const Camera** camera) {
  Roles roles(engine.registry);
  Placer placer(roles, set, tints);
  for (const auto& root : engine.Roots()) {
    if (tints)
      placer.Walk<true>(*root, Vec3(), Vec3(1, 1, 1), Placement{});
    else
      placer.Walk<false>(*root, Vec3(), Vec3(1, 1, 1), Placement{});
  }
  if (camera) *camera = placer.MainCamera();
  std::vector<PlacedGraphic> out = placer.Finish(placer.MainCamera());
  std::stable_sort(out.begin(), out.end(), [](const PlacedGraphic& a, const PlacedGraphic& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  return out;
}

std::vector<PlacedGraphic> PlaceObjectGraphics(const SceneObject& object, GraphicSet set) {
  if (!object.ActiveInHierarchy()) return {};
  Roles roles(object.engine().registry);
  Placer placer(roles, set, nullptr);
  Placement where;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (o->IsDestroyed()) return {};
    if (!where.canvas) where.canvas = placer.CanvasOn(*o);
  }
  placer.Object<false>(object, object.Position(), object.LossyScale(), where);
  return placer.Finish(Camera::Main(object.engine()));
}

}  // namespace snack::ui
