#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "support/GameEngine.h"

namespace snack::test {

// The game's types on an engine without assets, two hand-made pictures
// ("box" 100x50 and "boxPressed"), and short-hands for building objects and
// for pointing at the screen the way a player does (one frame per event).
// Without a camera world (0, 0) is the screen centre (640, 360), y up.
struct PresentationScene : GameEngine {
  const SpriteAsset* box = nullptr;
  const SpriteAsset* boxPressed = nullptr;

  PresentationScene() {
    box = engine->assets.AddSprite("box", "/nonexistent.svg", 100, 50);
    boxPressed = engine->assets.AddSprite("boxPressed", "/nonexistent.svg", 100, 50);
  }

  Engine& e() { return *engine; }
  SceneObject* Make(const std::string& name, SceneObject* parent = nullptr, Vec3 at = {}) {
    SceneObject* o = engine->CreateObject(name, parent);
    o->localPosition = at;
    return o;
  }
  // An inactive object, so that fields can be set before its components wake.
  SceneObject* MakeAsleep(const std::string& name, SceneObject* parent = nullptr, Vec3 at = {}) {
    SceneObject* o = Make(name, parent, at);
    o->SetActive(false);
    return o;
  }
  template <class T>
  T* Add(SceneObject* o) {
    return o->AddComponent<T>();
  }

  void Down(float x, float y) { Send(InputEventType::PointerDown, x, y); }
  void Move(float x, float y) { Send(InputEventType::PointerMove, x, y); }
  void Up(float x, float y) { Send(InputEventType::PointerUp, x, y); }
  void Send(InputEventType type, float x, float y) {
    InputEvent event;
    event.type = type;
    event.screen = {x, y};
    engine->input.Push(event);
    Frames(1);
  }
  // Runs frames of 1/fps s until `seconds` of game time have passed.
  void RunFor(double seconds, int fps = 60) { Run(seconds, fps); }
};

}  // namespace snack::test
