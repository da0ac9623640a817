#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace snack::test {

// A component for watching what the UI does: its "Hit" method counts
// listener calls, and it records trigger contacts and pointer callbacks.
// With `takesPointer` it handles the pointer like a draggable item.
class Probe : public Component {
 public:
  static void Describe(TypeBuilder<Probe>& b) {
    b.Base<Component>();
    b.Method("Hit", [](Probe& p) { ++p.hits; });
  }
  bool HandlesPointer() const override { return takesPointer && IsActiveAndEnabled(); }
  bool OnPointerDown(const PointerEvent& e) override { return Note("down", e); }
  bool OnPointerUp(const PointerEvent& e) override { return Note("up", e); }
  bool OnPointerClick(const PointerEvent& e) override {
    if (throwOnClick) Ref<SceneObject>()->SetActive(false);
    return Note("click", e);
  }
  bool OnDrag(const PointerEvent& e) override {
    drags.push_back(e.delta);
    return Note("drag", e);
  }
  void OnTriggerEnter2D(SceneObject& other) override { entered.push_back(other.name); }

  bool takesPointer = false;
  bool acceptDown = true;
  bool throwOnClick = false;  // follows an empty reference, as buggy game code would
  int hits = 0;
  std::vector<std::string> pointer;
  std::vector<Vec2> drags;
  std::vector<std::string> entered;
  Vec2 lastWorld;

 private:
  bool Note(const char* what, const PointerEvent& e) {
    pointer.emplace_back(what);
    lastWorld = e.world;
    return std::string(what) != "down" || acceptDown;
  }
};

// An engine with two hand-made pictures ("box" 100x50, "tall" 20x80) and
// the Probe type, plus short-hands for building a scene and pointing at it.
struct UiScene {
  TestEngine t;
  Engine& engine = *t;
  const SpriteAsset* box = nullptr;
  const SpriteAsset* tall = nullptr;

  UiScene() {
    engine.registry.Register<Probe>("Probe");
    box = engine.assets.AddSprite("box", "/nonexistent.svg", 100, 50);
    tall = engine.assets.AddSprite("tall", "/nonexistent.svg", 20, 80);
  }

  SceneObject* Make(const std::string& name, SceneObject* parent = nullptr, Vec3 at = {}) {
    SceneObject* o = engine.CreateObject(name, parent);
    o->localPosition = at;
    return o;
  }
  template <class T>
  T* Add(SceneObject* o) {
    return o->AddComponent<T>();
  }
  Listeners CallHit(SceneObject* target) { return {Listener{target, "Probe", "Hit", {}}}; }

  void Down(float x, float y, int id = 0) { Send(InputEventType::PointerDown, x, y, id); }
  void Up(float x, float y, int id = 0) { Send(InputEventType::PointerUp, x, y, id); }
  void Move(float x, float y, int id = 0) { Send(InputEventType::PointerMove, x, y, id); }
  void Click(float x, float y, int id = 0) {
    Down(x, y, id);
    Up(x, y, id);
  }
  void Send(InputEventType type, float x, float y, int id) {
    InputEvent e;
    e.type = type;
    e.screen = {x, y};
    e.pointerId = id;
    ui::DispatchPointer(engine, e);
  }
  // One frame of 1/60 s.
  void Step() { engine.Frame(kTicksPerSecond / 60); }
  void RunFor(double seconds) { t.Run(seconds); }
};

}  // namespace snack::test
