#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/PlacedGraphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiSystem.h"

namespace snack::ui {

namespace {

// The pointer a key's press goes through, apart from the mouse (0) and the
// fingers (1 and up), so a press in progress of either is left alone.
constexpr int kKeyPointer = -1;
// The corner radius of a control that does not say (not a Selectable).
constexpr float kDefaultCorner = 12;

// Where the focus goes back to once what it went to has gone.
struct WayBack {
  Ref<SceneObject> place;
  // The places of a panel that opened beside `place` without covering it
  // (the market), which the focus went into; empty when a dialog came over
  // `place`.
  std::vector<Ref<SceneObject>> panel;
};

struct FocusState {
  Ref<SceneObject> focus;
  Ref<Component> control;  // the component that offers the focused place
  bool shown = false;
  bool haveLast = false;
  Vec2 lastCentre;  // where the focus last stood on screen
  // The focused place when a key last pressed it, until the focus moves.
  Ref<SceneObject> pressed;
  // The way back out of dialogs and panels, the latest last.
  std::vector<WayBack> wayBack;
  // The places when the focus last settled, to tell the ones that appear.
  std::vector<Ref<SceneObject>> lastPlaces;
  uint64_t settledAt = 0;  // Engine::Changes() then
};

enum class Action { None, Next, Previous, Left, Right, Up, Down, Press };

constexpr std::pair<Key, Action> kKeyActions[] = {
    {Key::Tab, Action::Next},    {Key::ShiftTab, Action::Previous},
    {Key::Left, Action::Left},   {Key::Right, Action::Right},
    {Key::Up, Action::Up},       {Key::Down, Action::Down},
    {Key::Enter, Action::Press}, {Key::Space, Action::Press},
};
constexpr std::pair<PadButton, Action> kPadActions[] = {
    {PadButton::A, Action::Press},   {PadButton::DpadLeft, Action::Left}, {PadButton::DpadRight, Action::Right},
    {PadButton::DpadUp, Action::Up}, {PadButton::DpadDown, Action::Down},
};

// What a key or button does to the focus; the others (the back key, Start,
// the setting keys) do nothing to it.
Action ActionOf(const InputEvent& e) {
  if (e.type == InputEventType::Key)
    for (auto [key, action] : kKeyActions)
      if (key == e.key) return action;
  if (e.type == InputEventType::Pad)
    for (auto [button, action] : kPadActions)
      if (button == e.pad) return action;
  return Action::None;
}

Vec2 Centre(const RectF& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

bool OnScreen(Vec2 p) { return p.x >= 0 && p.x < kLogicalWidth && p.y >= 0 && p.y < kLogicalHeight; }

const Selectable* SelectableOf(const Component* c) { return dynamic_cast<const Selectable*>(c); }

bool WantsFirst(const FocusPlace& p) {
  const Selectable* s = SelectableOf(p.control);
  return s && s->focusFirst;
}

int IndexOf(const std::vector<FocusPlace>& places, const SceneObject* object) {
  if (!object) return -1;
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].object == object) return static_cast<int>(i);
  return -1;
}

// Rows from the top, each from the left. Two places share a row when the
// centre of one lies within the height of the other.
void SortInReadingOrder(std::vector<FocusPlace>& places) {
  std::stable_sort(places.begin(), places.end(),
                   [](const FocusPlace& a, const FocusPlace& b) { return Centre(a.rect).y < Centre(b.rect).y; });
  for (size_t first = 0; first < places.size();) {
    const RectF& head = places[first].rect;
    size_t end = first + 1;
    while (end < places.size()) {
      const RectF& r = places[end].rect;
      if (Centre(r).y >= head.y + head.h && Centre(head).y < r.y) break;
      ++end;
    }
    std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(first),
                     places.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const FocusPlace& a, const FocusPlace& b) { return Centre(a.rect).x < Centre(b.rect).x; });
    first = end;
  }
}

// Of the places matching `pred`, the first one marked to take the focus
// first, else the first in reading order; -1 when none matches.
template <class Pred>
int FirstOf(const std::vector<FocusPlace>& places, Pred pred) {
  int first = -1;
  for (size_t i = 0; i < places.size(); ++i) {
    if (!pred(places[i])) continue;
    if (WantsFirst(places[i])) return static_cast<int>(i);
    if (first < 0) first = static_cast<int>(i);
  }
  return first;
}

int Nearest(const std::vector<FocusPlace>& places, Vec2 to) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (size_t i = 0; i < places.size(); ++i) {
    Vec2 d = Centre(places[i].rect) - to;
    float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The nearest place from `from` in the direction (dx, dy), one of them 0:
// among the places ahead that are in line with it (overlapping it across
// the way) or within 45 degrees of the way, else among all ahead. Distance
// along the way counts once, the gap across it twice.
int Toward(const std::vector<FocusPlace>& places, int from, float dx, float dy) {
  const RectF& a = places[static_cast<size_t>(from)].rect;
  const Vec2 ca = Centre(a);
  int best = -1;
  bool bestInView = false;
  float bestScore = std::numeric_limits<float>::max();
  for (size_t i = 0; i < places.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const RectF& b = places[i].rect;
    const Vec2 cb = Centre(b);
    const float along = (cb.x - ca.x) * dx + (cb.y - ca.y) * dy;
    if (along < 1) continue;
    const float across = dx != 0 ? std::fabs(cb.y - ca.y) : std::fabs(cb.x - ca.x);
    const float gap = dx != 0 ? std::max(a.y, b.y) - std::min(a.y + a.h, b.y + b.h)
                              : std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
    const bool inView = gap <= 0 || across <= along;
    const float score = along + 2 * std::max(gap, 0.0f) + across / 2;
    if (bestInView && !inView) continue;
    if ((inView && !bestInView) || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
      bestInView = inView;
    }
  }
  return best;
}

void FocusOn(Engine& engine, FocusState& s, const FocusPlace& place) {
  if (s.focus.get() != place.object) {
    engine.MarkChanged();
    s.pressed = nullptr;
  }
  s.focus = place.object;
  s.control = place.control;
  s.lastCentre = Centre(place.rect);
  s.haveLast = true;
}

// Whether the place `object` is still offered by `control` and shown on
// screen, only not reached by a tap (something came over it).
bool Covered(SceneObject* object, Component* control) {
  if (!object || !control || !object->ActiveInHierarchy() || !control->IsActiveAndEnabled()) return false;
  std::vector<SceneObject*> parts;
  control->AddFocusPlaces(parts);
  if (std::find(parts.begin(), parts.end(), object) == parts.end()) return false;
  std::optional<RectF> rect = ScreenRect(*object);
  return rect && OnScreen(Centre(*rect));
}

void Settle(Engine& engine, FocusState& s, const std::vector<FocusPlace>& places) {
  SceneObject* was = s.focus.get();
  int chosen = IndexOf(places, was);
  auto isNew = [&s](const FocusPlace& p) {
    return std::none_of(s.lastPlaces.begin(), s.lastPlaces.end(), [&p](const auto& r) { return r.get() == p.object; });
  };
  auto isPlace = [&places](const Ref<SceneObject>& r) { return IndexOf(places, r.get()) >= 0; };
  if (chosen >= 0 && was && s.pressed.get() == was) {
    // The press opened a panel beside the pressed control, covering nothing
    // of it (the market): the focus goes to the panel's marked control.
    const int marked = FirstOf(places, [&](const FocusPlace& p) { return isNew(p) && WantsFirst(p); });
    if (marked >= 0) {
      WayBack back{was, {}};
      for (const FocusPlace& p : places)
        if (isNew(p)) back.panel.emplace_back(p.object);
      s.wayBack.push_back(std::move(back));
      chosen = marked;
    }
  }
  if (chosen < 0) {
    const bool covered = Covered(was, s.control.get());
    if (covered && std::none_of(s.wayBack.begin(), s.wayBack.end(), [was](const WayBack& w) { return w.place == was; }))
      s.wayBack.push_back({was, {}});
    // What the focus went to has gone: a dialog closed, or a panel's places
    // all went. Back to where it was before.
    if (!covered)
      for (size_t k = s.wayBack.size(); k-- > 0 && chosen < 0;) {
        const WayBack& w = s.wayBack[k];
        if (std::any_of(w.panel.begin(), w.panel.end(), isPlace)) continue;
        chosen = IndexOf(places, w.place.get());
        if (chosen >= 0) s.wayBack.resize(k);
      }
    // What has just come on screen: a dialog, a new screen, the item that moved.
    if (chosen < 0) chosen = FirstOf(places, isNew);
    if (chosen < 0 && s.haveLast) chosen = Nearest(places, s.lastCentre);
    if (chosen < 0) chosen = FirstOf(places, [](const FocusPlace&) { return true; });
  }
  if (chosen >= 0) {
    FocusOn(engine, s, places[static_cast<size_t>(chosen)]);
  } else if (was) {
    s.focus = nullptr;
    s.control = nullptr;
    s.pressed = nullptr;
    engine.MarkChanged();
  }
  // A panel closed for good leaves no way back.
  std::erase_if(s.wayBack, [](const WayBack& w) {
    return !w.panel.empty() &&
           std::none_of(w.panel.begin(), w.panel.end(), [](const auto& r) { return r && r->ActiveInHierarchy(); });
  });
  s.lastPlaces.clear();
  for (const FocusPlace& p : places) s.lastPlaces.emplace_back(p.object);
}

// A tap at the place's centre, through the pointer's hit path.
void Press(Engine& engine, const FocusPlace& place) {
  InputEvent tap;
  tap.type = InputEventType::PointerDown;
  tap.screen = Centre(place.rect);
  tap.pointerId = kKeyPointer;
  DispatchPointer(engine, tap);
  tap.type = InputEventType::PointerUp;
  DispatchPointer(engine, tap);
}

// One band of the ring, `inset` pixels inside its outer edge and `width`
// wide, in straight strips between the corner pictures (radius `r`).
void AddBand(DrawList& list, const RectF& o, float inset, float width, Color color, float r) {
  const float endX = std::max(r, inset);
  const float endY = std::max(r, inset + width);
  const RectF strips[] = {
      {o.x + endX, o.y + inset, o.w - 2 * endX, width},
      {o.x + endX, o.y + o.h - inset - width, o.w - 2 * endX, width},
      {o.x + inset, o.y + endY, width, o.h - 2 * endY},
      {o.x + o.w - inset - width, o.y + endY, width, o.h - 2 * endY},
  };
  for (const RectF& s : strips)
    if (s.w > 0 && s.h > 0) list.commands.emplace_back(DrawRect{s, color});
}

}  // namespace

std::vector<FocusPlace> FocusPlaces(const Engine& engine) {
  std::vector<FocusPlace> offered;
  std::vector<SceneObject*> parts;
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    for (const auto& c : o.Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      parts.clear();
      c->AddFocusPlaces(parts);
      for (SceneObject* part : parts)
        if (part && IndexOf(offered, part) < 0) offered.push_back({part, c.get(), {}});
    }
    for (const auto& child : o.Children()) walk(*child);
  };
  for (const auto& root : engine.Roots()) walk(*root);
  if (offered.empty()) return offered;

  std::unordered_map<const SceneObject*, std::vector<const PlacedGraphic*>> graphics;
  for (const FocusPlace& p : offered) graphics[p.object];
  std::vector<PlacedGraphic> all = PlaceGraphics(engine, GraphicSet::Any);
  for (const PlacedGraphic& g : all)
    if (auto it = graphics.find(&g.component->Owner()); it != graphics.end()) it->second.push_back(&g);

  const HitTest hits(all);
  std::vector<FocusPlace> places;
  for (FocusPlace& p : offered) {
    std::optional<RectF> rect = ChosenRect(graphics[p.object]);
    if (!rect || rect->w <= 0 || rect->h <= 0 || !OnScreen(Centre(*rect))) continue;
    const Component* reached = hits.TopmostHandler(Centre(*rect));
    if (!reached || &reached->Owner() != &p.control->Owner()) continue;
    p.rect = *rect;
    places.push_back(p);
  }
  SortInReadingOrder(places);
  return places;
}

void FocusInput(Engine& engine, const InputEvent& event) {
  FocusState& s = engine.Local<FocusState>();
  if (event.type == InputEventType::PointerDown || event.type == InputEventType::PointerMove) {
    if (!s.shown) return;
    // The keyboard's way back through dialogs no longer holds once a pointer
    // has gone its own way.
    s.shown = false;
    s.wayBack.clear();
    s.pressed = nullptr;
    engine.MarkChanged();
    return;
  }
  if ((event.type != InputEventType::Key && event.type != InputEventType::Pad) || event.IsSettingKey()) return;
  std::vector<FocusPlace> places = FocusPlaces(engine);
  Settle(engine, s, places);
  if (!s.shown) {
    s.shown = true;
    engine.MarkChanged();
    return;
  }
  const int at = IndexOf(places, s.focus.get());
  const int n = static_cast<int>(places.size());
  int to = -1;
  switch (ActionOf(event)) {
    case Action::Next:
      if (n > 0) to = at < 0 ? 0 : (at + 1) % n;
      break;
    case Action::Previous:
      if (n > 0) to = at < 0 ? n - 1 : (at + n - 1) % n;
      break;
    case Action::Left:
      if (at >= 0) to = Toward(places, at, -1, 0);
      break;
    case Action::Right:
      if (at >= 0) to = Toward(places, at, 1, 0);
      break;
    case Action::Up:
      if (at >= 0) to = Toward(places, at, 0, -1);
      break;
    case Action::Down:
      if (at >= 0) to = Toward(places, at, 0, 1);
      break;
    case Action::Press:
      if (at >= 0) {
        Press(engine, places[static_cast<size_t>(at)]);
        s.pressed = places[static_cast<size_t>(at)].object;
      }
      return;
    case Action::None:
      return;
  }
  s.pressed = nullptr;
  if (to >= 0) FocusOn(engine, s, places[static_cast<size_t>(to)]);
}

void SettleFocus(Engine& engine) {
  FocusState& s = engine.Local<FocusState>();
  if (!s.shown || engine.Changes() == s.settledAt) return;
  Settle(engine, s, FocusPlaces(engine));
  s.settledAt = engine.Changes();
}

SceneObject* FocusedObject(const Engine& engine) {
  const FocusState* s = engine.FindLocal<FocusState>();
  return s && s->shown ? s->focus.get() : nullptr;
}

void AddFocusRing(const Engine& engine, DrawList& list) {
  const FocusState* s = engine.FindLocal<FocusState>();
  SceneObject* object = s && s->shown ? s->focus.get() : nullptr;
  if (!object || !object->ActiveInHierarchy()) return;
  std::optional<RectF> rect = ScreenRect(*object);
  if (!rect) return;
  const Selectable* control = SelectableOf(s->control.get());
  const float width = kFocusOuterLine + kFocusBand + kFocusInnerLine;
  const float pad = kFocusGap + width;
  // Whole pixels, so the strips meet the corner pictures exactly.
  const float x0 = std::floor(rect->x - pad), y0 = std::floor(rect->y - pad);
  const RectF ring{x0, y0, std::ceil(rect->x + rect->w + pad) - x0, std::ceil(rect->y + rect->h + pad) - y0};
  // The ring's corners follow the control's, as far out as the ring stands.
  const float wanted = std::min((control ? control->focusCorner : kDefaultCorner) + pad, std::min(ring.w, ring.h) / 2);
  const SpriteAsset* corner = nullptr;
  float r = 0;
  for (int radius : kFocusCornerRadii) {
    if (radius > wanted) break;
    if (const SpriteAsset* picture = engine.assets.FindSprite("ui/focus_corner_" + std::to_string(radius))) {
      corner = picture;
      r = static_cast<float>(radius);
    }
  }
  if (corner) {
    for (int k = 0; k < 4; ++k) {
      DrawSprite c;
      c.sprite = corner;
      c.flipX = k % 2 == 1;
      c.flipY = k >= 2;
      c.dst = {c.flipX ? ring.x + ring.w - r : ring.x, c.flipY ? ring.y + ring.h - r : ring.y, r, r};
      list.commands.emplace_back(c);
    }
  }
  AddBand(list, ring, 0, kFocusOuterLine, kFocusLineColor, r);
  AddBand(list, ring, kFocusOuterLine, kFocusBand, kFocusBandColor, r);
  AddBand(list, ring, kFocusOuterLine + kFocusBand, kFocusInnerLine, kFocusLineColor, r);
}

}  // namespace snack::ui
