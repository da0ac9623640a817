#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tween.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiQuery.h"

namespace snack::ui {

namespace {

// A pointer that went down, and the components that took the press: the
// first handler that accepted it and the other handlers on its object, so a
// button, a sprite tint and a drag on one object all hear the same press.
struct Press {
  std::vector<Ref<Component>> handlers;
  Vec2 last;
};

// The presses in progress of one engine, by pointer id.
struct Presses {
  std::map<int, Press> byPointer;
};

std::map<int, Press>& PressesOf(Engine& engine) { return engine.Local<Presses>().byPointer; }

// Pointer and trigger callbacks are guarded like the engine's own: a
// failure is logged with the component and the frame goes on.
template <class Fn>
bool Guarded(Component& c, const char* what, Fn&& fn) {
  try {
    return fn();
  } catch (const std::exception& e) {
    c.engine().log.Error(std::string(what) + " of " + c.Type().name + " on " + c.Owner().Path() +
                         " failed: " + e.what());
    return false;
  }
}

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Overlaps(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A handler that was switched off or is on its way out since the press
// hears no more of it.
Component* Listening(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->IsActiveAndEnabled() && !c->Owner().IsDestroyed() ? c : nullptr;
}

void Release(Press& press, const PointerEvent& event, bool allowClick) {
  for (const Ref<Component>& ref : press.handlers)
    if (Component* handler = Listening(ref))
      Guarded(*handler, "OnPointerUp", [&] { return handler->OnPointerUp(event); });
  if (!allowClick) return;
  std::vector<Component*> chain;
  for (const Ref<Component>& ref : press.handlers) {
    Component* handler = Listening(ref);
    if (!handler || !handler->HandlesPointer()) continue;
    if (chain.empty()) chain = PointerChain(handler->engine(), event.screen);
    if (std::find(chain.begin(), chain.end(), handler) == chain.end()) continue;
    Guarded(*handler, "OnPointerClick", [&] { return handler->OnPointerClick(event); });
  }
}

// Offers the press to the chain, nearest first. The first component that
// takes it decides the pressed object; the handlers after it on that object
// are offered the press too.
std::vector<Ref<Component>> TakePress(const std::vector<Component*>& chain, const PointerEvent& event) {
  std::vector<Ref<Component>> taken;
  const SceneObject* pressed = nullptr;
  for (Component* c : chain) {
    if (pressed && &c->Owner() != pressed) break;
    // A handler switched off by the one before it hears nothing.
    if (!c->HandlesPointer() || c->Owner().IsDestroyed()) continue;
    Ref<Component> ref(c);
    bool accepted = Guarded(*c, "OnPointerDown", [&] { return c->OnPointerDown(event); });
    if (!accepted || !ref) continue;
    taken.push_back(ref);
    pressed = &c->Owner();
  }
  return taken;
}

// The colour of a graphic under a pressed button that tints its children.
Color PressTinted(const ButtonTints& tints, const Component& graphic, Color color) {
  if (tints.press.empty()) return color;
  auto it = tints.press.find(&graphic);
  return it == tints.press.end() ? color : color * it->second;
}

// A solid rectangle has no picture to cut, so a straight fill shortens the
// rectangle itself; a radial fill draws it whole.
RectF CutRect(RectF r, const Image& image, bool flipX, bool flipY) {
  float amount = image.FillAmount();
  if (image.fillMethod == FillMethod::Horizontal) {
    bool fromRight = (image.fillOrigin == 1) != flipX;
    float w = r.w * amount;
    if (fromRight) r.x += r.w - w;
    r.w = w;
  } else if (image.fillMethod == FillMethod::Vertical) {
    bool fromTop = (image.fillOrigin == 1) != flipY;
    float h = r.h * amount;
    if (!fromTop) r.y += r.h - h;
    r.h = h;
  }
  return r;
}

void AddImage(DrawList& list, const PlacedGraphic& g, const Image& image, Color tint) {
  if (image.fillMethod != FillMethod::None && image.FillAmount() <= 0) return;
  if (image.sprite) {
    DrawSprite s;
    s.sprite = image.sprite.asset;
    s.dst = g.rect;
    s.tint = tint;
    s.fill = image.fillMethod;
    s.fillAmount = image.FillAmount();
    s.fillOrigin = image.fillOrigin;
    s.fillClockwise = image.fillClockwise;
    s.flipX = g.flipX;
    s.flipY = g.flipY;
    s.scaling = g.scaling;
    list.commands.emplace_back(s);
    return;
  }
  RectF r = CutRect(g.rect, image, g.flipX, g.flipY);
  if (r.w > 0 && r.h > 0) list.commands.emplace_back(DrawRect{r, tint});
}

}  // namespace

void RegisterTypes(TypeRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Selectable>("Selectable");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<InputField>("InputField");
  registry.Register<Tween>("Tween");
  registry.Register<TweenPosition>("TweenPosition");
  registry.Register<TweenScale>("TweenScale");
  registry.Register<SpriteAnimator>("SpriteAnimator");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<Camera>("Camera");
  registry.Register<BoxCollider2D>("BoxCollider2D");
}

void DispatchPointer(Engine& engine, const InputEvent& input) {
  std::map<int, Press>& presses = PressesOf(engine);
  PointerEvent event;
  event.screen = input.screen;
  event.pointerId = input.pointerId;
  Vec3 world = ScreenToWorld(engine, input.screen);
  event.world = {world.x, world.y};

  switch (input.type) {
    case InputEventType::PointerDown: {
      // A release that never arrived (focus lost mid-press) ends the old press.
      if (auto old = presses.find(input.pointerId); old != presses.end()) {
        Press stale = old->second;
        presses.erase(old);
        Release(stale, event, false);
      }
      presses[input.pointerId] = Press{TakePress(PointerChain(engine, input.screen), event), input.screen};
      break;
    }
    case InputEventType::PointerMove: {
      auto it = presses.find(input.pointerId);
      if (it == presses.end()) break;
      event.delta = input.screen - it->second.last;
      it->second.last = input.screen;
      std::vector<Ref<Component>> handlers = it->second.handlers;
      for (const Ref<Component>& ref : handlers)
        if (Component* handler = Listening(ref)) Guarded(*handler, "OnDrag", [&] { return handler->OnDrag(event); });
      break;
    }
    case InputEventType::PointerUp: {
      auto it = presses.find(input.pointerId);
      if (it == presses.end()) break;
      Press press = it->second;
      presses.erase(it);
      event.delta = input.screen - press.last;
      Release(press, event, true);
      break;
    }
    case InputEventType::Back:
    case InputEventType::Key:
    case InputEventType::Pad:
      break;
  }
}

void PhysicsStep(Engine& engine) {
  std::vector<BoxCollider2D*> boxes;
  std::vector<RectF> rects;
  for (BoxCollider2D* box : engine.FindObjectsOfType<BoxCollider2D>()) {
    if (!box->IsActiveAndEnabled()) continue;
    boxes.push_back(box);
    rects.push_back(box->WorldRect());
  }

  std::vector<std::pair<Ref<SceneObject>, Ref<SceneObject>>> entered;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      BoxCollider2D& a = *boxes[i];
      BoxCollider2D& b = *boxes[j];
      if (&a.Owner() == &b.Owner()) continue;
      bool overlap = Overlaps(rects[i], rects[j]) && (a.isTrigger || b.isTrigger);
      bool touching = a.IsTouching(b);
      if (overlap && !touching) {
        BoxCollider2D::AddContact(a, b);
        entered.emplace_back(&a.Owner(), &b.Owner());
      } else if (!overlap && touching) {
        BoxCollider2D::RemoveContact(a, b);
      }
    }
  }

  // Callbacks may switch off or destroy either side, so every call checks
  // that both objects are still there.
  auto tell = [](const Ref<SceneObject>& self, const Ref<SceneObject>& other) {
    SceneObject* o = self.get();
    if (!o || !o->ActiveInHierarchy()) return;
    std::vector<Ref<Component>> components;
    for (const auto& c : o->Components()) components.emplace_back(c.get());
    for (auto& ref : components) {
      Component* c = ref.get();
      SceneObject* with = other.get();
      if (!c || !with || !c->IsActiveAndEnabled()) continue;
      Guarded(*c, "OnTriggerEnter2D", [&] {
        c->OnTriggerEnter2D(*with);
        return true;
      });
    }
  };
  for (auto& [a, b] : entered) {
    tell(a, b);
    tell(b, a);
  }
}

DrawList BuildDrawList(const Engine& engine) {
  DrawList list;
  ButtonTints tints;
  const Camera* camera = nullptr;
  std::vector<PlacedGraphic> graphics = PlaceGraphics(engine, GraphicSet::Drawn, &tints, &camera);
  if (camera) list.clear = camera->backgroundColor;
  list.commands.reserve(graphics.size());
  for (const PlacedGraphic& g : graphics) {
    if (g.rect.w <= 0 || g.rect.h <= 0) continue;
    switch (g.kind) {
      case PlacedGraphic::Kind::Sprite: {
        const auto& sr = static_cast<const SpriteRenderer&>(*g.component);
        if (sr.color.a <= 0) break;
        DrawSprite s;
        s.sprite = sr.sprite.asset;
        s.dst = g.rect;
        s.tint = PressTinted(tints, sr, sr.color);
        s.flipX = g.flipX != sr.flipX;
        s.flipY = g.flipY != sr.flipY;
        s.scaling = g.scaling;
        list.commands.emplace_back(s);
        break;
      }
      case PlacedGraphic::Kind::Image: {
        const auto& image = static_cast<const Image&>(*g.component);
        Color tint = PressTinted(tints, image, image.color);
        if (auto it = tints.state.find(&image); it != tints.state.end()) tint = tint * it->second;
        if (tint.a > 0) AddImage(list, g, image, tint);
        break;
      }
      case PlacedGraphic::Kind::Text: {
        const auto& text = static_cast<const Text&>(*g.component);
        float size = text.fontSize * g.textScale;
        if (text.color.a <= 0 || !(size > 0)) break;
        list.commands.emplace_back(DrawText{text.Shown(engine.translations), g.rect,
                                            PressTinted(tints, text, text.color), size, text.bold, text.halign,
                                            text.valign, text.wrap, text.minFontSize * g.textScale});
        break;
      }
      case PlacedGraphic::Kind::Collider:
        break;
    }
  }
  AddFocusRing(engine, list);
  return list;
}

}  // namespace snack::ui
