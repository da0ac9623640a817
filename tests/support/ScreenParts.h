#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "game/frame/BaseMenu.h"
#include "game/frame/GameManager.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/CustomerRecipe.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

// Pieces of the restaurant screens and of the game around them, built in code
// the way the shop scenes lay them out, for tests that build a screen of
// their own instead of loading one.
namespace snack::test {

// The pictures of a recipe place, in the order of the shop's item indices.
inline constexpr const char* kDonutItems[kItemKinds] = {"Donut",          "WithChocolate",   "Drink",        "Churo",
                                                        "WithStrawberry", "WithMarshallows", "WithSprinkles"};
inline constexpr const char* kBurgerItems[kItemKinds] = {"Donut",      "HotDog",      "Drink", "Churo",
                                                         "WithCheese", "WithKetchup", "Spare"};
// The counter's windows, right to left: the customer slots and their recipe bubbles.
inline constexpr const char* kSlotNames[3] = {"CustomerOne", "CustomerTwo", "CustomerThree"};
inline constexpr const char* kWindowNames[3] = {"RightWindowRecipe", "MiddleWindowRecipe", "LeftWindowRecipe"};

// The first direct child of that name, or none; whether it shows.
inline SceneObject* Child(const SceneObject* object, const std::string& name) {
  if (!object) return nullptr;
  for (const auto& c : object->Children())
    if (c->name == name) return c.get();
  return nullptr;
}
inline bool ChildShown(const SceneObject* object, const std::string& name) {
  SceneObject* c = Child(object, name);
  return c && c->ActiveSelf();
}
// Whether the object's button takes taps.
inline bool Tappable(const SceneObject* object) {
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  return button && button->interactable;
}

inline SceneObject* Obj(const std::string& name, SceneObject* parent, bool active = true) {
  SceneObject* o = parent->engine().CreateObject(name, parent);
  o->SetActive(active);
  return o;
}

inline Ref<Text> Label(const std::string& name, SceneObject* parent, const std::string& text) {
  auto* label = Obj(name, parent)->AddComponent<Text>();
  label->text = text;
  return label;
}

inline SceneObject* Picture(const std::string& name, SceneObject* parent, bool active = true) {
  SceneObject* o = Obj(name, parent, active);
  o->AddComponent<Image>();
  return o;
}

// A slide that waits to be played, on real time: a paused shift does not hold it.
inline TweenPosition* Tween(SceneObject* o, float seconds) {
  auto* tween = o->AddComponent<TweenPosition>();
  tween->SetEnabled(false);
  tween->duration = seconds;
  tween->ignoreTimeScale = true;
  return tween;
}

// A panel that is off until it slides in over `seconds`.
inline SceneObject* Panel(const std::string& name, SceneObject* parent, float seconds) {
  SceneObject* o = Obj(name, parent, false);
  Tween(o, seconds);
  return o;
}

inline AudioClip Clip(Engine& e, const std::string& name, double seconds = 0, bool loop = false) {
  ClipAsset& clip = e.assets.AddClip(name);
  clip.seconds = seconds;
  clip.loop = loop;
  return AudioClip{&clip};
}

// The game's sound manager with its own source, on an object that is off:
// the caller gives it its clips and then switches it on.
inline SoundManager* SoundManagerOff(SceneObject* game) {
  SceneObject* o = Obj("SoundManager", game, false);
  o->AddComponent<AudioSource>();
  return o->AddComponent<SoundManager>();
}

// A screen of the menu stack, standing for `state`; off until the stack shows it.
inline BaseMenu* MenuScreen(const std::string& name, SceneObject* parent, GameManager::GameState state) {
  SceneObject* o = Obj(name, parent, false);
  auto* menu = static_cast<BaseMenu*>(o->AddComponent(o->engine().registry.Get("BaseMenu")));
  menu->state = state;
  return menu;
}

// The menu stack over `menus`, switched on once it has them.
inline MenuManager* MenuStack(SceneObject* parent, MenuManager::Mode mode, const std::vector<BaseMenu*>& menus) {
  SceneObject* o = Obj("MenuManager", parent, false);
  auto* stack = o->AddComponent<MenuManager>();
  stack->mode = mode;
  stack->menus.assign(menus.begin(), menus.end());
  o->SetActive(true);
  return stack;
}

// What CounterWindow builds for one window.
struct CounterWindowParts {
  SceneObject* slot = nullptr;
  SceneObject* bubble = nullptr;
  std::array<SceneObject*, kRecipePlaces> places{};
};

// Window `w` (0 the right one, 1 the middle, 2 the left) of the counter, wired
// into the controller as the shop scenes wire it: the customer slot with its
// face, its patience bar (the window's timer), its walk-in and walk-out slides
// and its CustomerProperties; the recipe bubble that belongs to the slot; and
// for each recipe place a root with one hidden picture per item kind, named
// by `items` and carrying the food code of `codes`, and the place's matched tick.
inline CounterWindowParts CounterWindow(ShiftController& s, SceneObject* counter, int w, const char* const* items,
                                        const char* const* codes, float walkSeconds) {
  using SC = ShiftController;
  Ref<SceneObject> SC::*const timers[3] = {&SC::rightCustomerTimer, &SC::middleCustomerTimer, &SC::leftCustomerTimer};
  Ref<SceneObject> SC::*const bubbles[3] = {&SC::rightWindowRecipe, &SC::middleWindowRecipe, &SC::leftWindowRecipe};
  const size_t k = static_cast<size_t>(w);
  CounterWindowParts parts;
  parts.slot = Picture(kSlotNames[k], counter);
  Picture("Face", parts.slot);
  SceneObject* progress = Obj("ProgressBar", parts.slot, false);
  s.*timers[k] = Picture("Bar", progress);
  Tween(parts.slot, walkSeconds);
  Tween(parts.slot, walkSeconds);
  auto* props = parts.slot->AddComponent<CustomerProperties>();
  parts.bubble = Obj(kWindowNames[k], counter, false);
  parts.bubble->AddComponent<CustomerRecipe>()->customerToThisRecipe = parts.slot;
  for (size_t p = 0; p < static_cast<size_t>(kRecipePlaces); ++p) {
    SceneObject* root = Obj("Place" + std::to_string(p), parts.bubble);
    for (int i = 0; i < kItemKinds; ++i)
      Picture(items[i], root, false)->AddComponent<ItemName>()->recipeName = codes[i];
    props->itemRoots[p] = root;
    props->matchedTicks[p] = Obj("MatchedTick" + std::to_string(p), parts.bubble, false);
    parts.places[p] = root;
  }
  s.customers.push_back(parts.slot);
  s.*bubbles[k] = parts.bubble;
  return parts;
}

}  // namespace snack::test
