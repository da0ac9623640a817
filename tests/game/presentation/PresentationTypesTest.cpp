/*
 * Checks the presentation components from the outside, the way data reaches them: by type, field
 * and method name. The first test compares a table of expected names and kinds with the engine's
 * registry, then reads a few defaults from freshly built components. The second writes a scene as
 * JSON, loads it and plays it with pointer events and game time, so that button, drag, spring,
 * clock and panel depth act on one another. Its steps build on each other: elapsed time and the
 * tool's position carry over from one expectation to the next, so moving or adding a run changes
 * the later numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/presentation/InverseDigitalClock.h"
#include "game/presentation/PanelDepthManager.h"
#include "game/presentation/PresentationScene.h"
#include "game/presentation/SpriteButton.h"
#include "game/presentation/ToolController.h"
#include "game/presentation/UIDragObject.h"
#include "support/TestFiles.h"

namespace snack::test {
namespace {

using K = FieldKind;

// Scene files, the driver and scheduled calls reach these by their names.
TEST(PresentationTypes, EachHelperHasItsFieldsAndOperationsByName) {
  // The field named here must also stand in the fields list of the same case. The enum check
  // dereferences the lookup without a null test and relies on the assertion made for that list.
  struct Enum {
    const char* field;
    std::vector<std::pair<const char*, int32_t>> values;
  };
  // One expected registry entry. The comparison runs one way: a listed name that is gone or has
  // changed kind fails, while a registered name absent from the table goes unnoticed. A new field
  // therefore needs its own row here to be covered.
  struct Case {
    const char* type;
    std::vector<std::pair<const char*, K>> fields;
    std::vector<const char*> methods;
    std::vector<Enum> enums;
  };
  const Case cases[] = {
      {"SpriteButton",
       {{"onPress", K::Color},
        {"onRelease", K::Color},
        {"SpriteHovers", K::Bool},
        {"onPressSprite", K::Sprite},
        {"onClick", K::Listeners},
        {"_spriteRenderer", K::Component},
        {"_image", K::Component},
        {"_normalSprite", K::Sprite},
        {"_mode", K::Enum}},
       {"TestClick"},
       {{"_mode", {{"SpriteRenderer", 0}, {"Image", 1}}}}},
      {"UIDragObject",
       {{"UseOffset", K::Bool},
        {"offset", K::Vec2},
        {"isClamped", K::Bool},
        {"clampType", K::Enum},
        {"Min_X", K::Float},
        {"Max_X", K::Float},
        {"Min_Y", K::Float},
        {"Max_Y", K::Float}},
       {},
       {{"clampType", {{"X", 0}, {"Y", 1}, {"XY", 2}}}}},
      {"ToolController",
       {{"startPos", K::Vec3}, {"BounceBack", K::Bool}, {"Delayed_Position", K::Bool}, {"Delay_Timer", K::Float}},
       {"SetStartPosition"},
       {}},
      {"CameraZoom",
       {{"toPosition", K::Vec3},
        {"value", K::Float},
        {"initialPos", K::Vec3},
        {"initialvalue", K::Float},
        {"doZoomIn", K::Bool},
        {"t", K::Float},
        {"pos_t", K::Float},
        {"cache_camera", K::Component},
        {"init_ortho", K::Float},
        {"lastPosition", K::Vec3}},
       {"ZoomIn", "ZoomOut"},
       {}},
      {"CustomSprite",
       {{"width", K::Float},
        {"height", K::Float},
        {"customPixelVector", K::Vec2},
        {"pixel_per_unit", K::Float},
        {"_sp", K::Component},
        {"s_width", K::Float},
        {"s_height", K::Float}},
       {"PixelPerfect", "CustomPixel"},
       {}},
      {"PanelDepthManager",
       {{"SpriteRenderer_Depth_Offset", K::Int}, {"Canvas_Depth_Offset", K::Int}, {"inHundreds", K::Bool}},
       {},
       {}},
      {"InverseDigitalClock",
       {{"Mins", K::Component},
        {"Secs", K::Component},
        {"STOP_WATCH", K::Bool},
        {"FireEventOnEnd", K::Bool},
        {"customerMode", K::Bool},
        {"gameMode", K::Bool},
        {"FromMins", K::Int},
        {"FromSecs", K::Int},
        {"currentDifference", K::Float},
        {"toTime", K::Int},
        {"initMins", K::Int}},
       {"StartTimer", "ResetInitial", "DecreaseMins"},
       {}},
      {"PositionTrigger",
       {{"tagToTrigger", K::String},
        {"Enable", K::Listeners},
        {"Disable", K::Listeners},
        {"start", K::Listeners},
        {"TriggerEnter", K::Listeners},
        {"delayTrigger", K::Float},
        {"delayEnable", K::Float},
        {"delayStart", K::Float}},
       {},
       {}},
  };
  PresentationScene s;
  for (const Case& c : cases) {
    const TypeInfo* type = s.e().registry.Find(c.type);
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    // The first missing type ends the whole test, and the cases after it are not looked at.
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_TRUE(type->factory) << c.type;
    for (const auto& [name, kind] : c.fields) {
      const FieldInfo* f = type->FindField(name);
      ASSERT_NE(f, nullptr) << c.type << "." << name;
      EXPECT_EQ(f->kind, kind) << c.type << "." << name;
    }
    for (const char* m : c.methods) EXPECT_NE(type->FindMethod(m), nullptr) << c.type << "." << m;
    for (const Enum& en : c.enums)
      for (const auto& [name, number] : en.values) {
        // Starts at a value no case expects, so a lookup that fails and leaves it untouched cannot
        // pass for the enumerator numbered 0.
        int32_t v = -1;
        EXPECT_TRUE(type->FindField(en.field)->EnumValue(name, &v)) << c.type << "." << en.field << " " << name;
        EXPECT_EQ(v, number) << name;
      }
  }
  // The defaults a scene file leaves alone.
  const Color white = Color::White();
  // Builds a component straight from its factory, with no scene object around it, and reads one
  // field through the registry's getter. What comes back is the value a scene file gets when it
  // does not mention that field. The std::get calls below throw if the stored alternative is of
  // another type.
  auto defaults = [&](const char* type, const char* field) {
    auto c = s.e().registry.Get(type).factory();
    return s.e().registry.Get(type).FindField(field)->get(*c);
  };
  EXPECT_EQ(std::get<Color>(defaults("SpriteButton", "onPress").v), white);
  EXPECT_EQ(std::get<Color>(defaults("SpriteButton", "onRelease").v), white);
  EXPECT_EQ(std::get<float>(defaults("CustomSprite", "pixel_per_unit").v), 100);
  EXPECT_EQ(std::get<bool>(defaults("InverseDigitalClock", "STOP_WATCH").v), true);
  EXPECT_EQ(std::get<float>(defaults("InverseDigitalClock", "currentDifference").v), -2);
  EXPECT_EQ(std::get<std::string>(defaults("PositionTrigger", "tagToTrigger").v), "Player");
}

// A scene file builds a draggable tool (tint while held, springs home after
// the release), a clock and a panel lifted in hundreds, all by name.
const char* kToolScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Tool", "position": [0, 0], "components": [
    {"type": "SpriteRenderer", "sprite": "box", "sortingOrder": 1},
    {"type": "BoxCollider2D", "size": [100, 50]},
    {"type": "SpriteButton", "onPress": [0.6, 0.6, 0.6], "SpriteHovers": true, "onPressSprite": "boxPressed",
     "onClick": [{"target": "/Clock", "component": "InverseDigitalClock", "method": "ResetInitial"}]},
    {"type": "UIDragObject", "isClamped": true, "clampType": "XY", "Min_X": -300, "Max_X": 300, "Min_Y": -100,
     "Max_Y": 100},
    {"type": "ToolController"}
  ]},
  {"name": "Clock", "active": false, "components": [
    {"type": "InverseDigitalClock", "Mins": "Mins", "Secs": "Secs", "FromMins": 1, "FromSecs": 30}
  ], "children": [
    {"name": "Mins", "components": [{"type": "Text"}]},
    {"name": "Secs", "components": [{"type": "Text"}]}
  ]},
  {"name": "Panel", "components": [
    {"type": "PanelDepthManager", "SpriteRenderer_Depth_Offset": 2, "Canvas_Depth_Offset": 3, "inHundreds": true},
    {"type": "Canvas", "sortingOrder": 1}
  ], "children": [{"name": "Sticker", "components": [{"type": "SpriteRenderer", "sprite": "box"}]}]}
]})";

TEST(PresentationTypes, ASceneFileSetsThemUpAndTheyWorkTogether) {
  TempDir assets;
  // The loader is later asked for "Tool" alone, so the folder and the suffix used here have to
  // match the place where it looks for scenes. The file must be written before the load.
  WriteFile(assets.path() / "scenes" / "Tool.scene.json", kToolScene);
  GameEngine g(assets.path());
  Engine& e = *g;
  // Both names must be registered before the scene loads, since its components refer to them. The
  // size is given here, 100 by 50 like the tool's collider, and the test compares asset pointers,
  // not pixels.
  e.assets.AddSprite("box", "/nonexistent.svg", 100, 50);
  const SpriteAsset* pressed = e.assets.AddSprite("boxPressed", "/nonexistent.svg", 100, 50);
  std::string error;
  ASSERT_TRUE(e.LoadSceneNow("Tool", &error)) << error;

  SceneObject* tool = e.Find("Tool");
  auto* picture = tool->GetComponent<SpriteRenderer>();
  // In hundreds, the canvas offset 3 adds 300 to the order 1 from the scene file, giving 301.
  EXPECT_EQ(e.Find("Panel")->GetComponent<Canvas>()->sortingOrder, 301);
  // The sticker has no order of its own in the file, so the sprite offset 2 alone gives 200.
  EXPECT_EQ(e.Find("Panel/Sticker")->GetComponent<SpriteRenderer>()->sortingOrder, 200);
  EXPECT_EQ(picture->sortingOrder, 1) << "outside the panel";

  SceneObject* clockObject = e.FindAllNamed("Clock").front();
  // The scene file leaves the clock inactive, so it has to be switched on before time runs for the
  // countdown below.
  clockObject->SetActive(true);
  auto* clock = clockObject->GetComponent<InverseDigitalClock>();
  g.Run(10.5);
  // Of the 30 starting seconds 19.5 are left after 10.5, and the label shows the whole ones.
  EXPECT_EQ(clockObject->Find("Secs")->GetComponent<Text>()->text, "19");

  // Queues one event and runs one frame, so the event has been handled before the next expectation
  // reads anything. Each call also lets the tool's spring and the clock advance by that frame.
  auto push = [&](InputEventType type, float x, float y) {
    e.input.Push(InputEvent{type, {x, y}, 0});
    g.Frames(1);
  };
  push(InputEventType::PointerDown, 640, 360);
  EXPECT_EQ(picture->color, (Color{0.6f, 0.6f, 0.6f, 1}));
  EXPECT_EQ(picture->sprite.asset, pressed);
  push(InputEventType::PointerMove, 1240, 100);  // far right and up: held inside the clamp box
  EXPECT_LE(tool->localPosition.x, 300);
  // The clamp allows at most 300, and the spring may already have taken a step towards home in the
  // same frame. One step of 8 percent from 300 leaves 276, hence a lower bound of 250 instead of
  // an exact value.
  EXPECT_GT(tool->localPosition.x, 250);
  EXPECT_LE(tool->localPosition.y, 100);
  push(InputEventType::PointerUp, 1240, 100);
  EXPECT_EQ(picture->color, Color::White());
  EXPECT_NE(picture->sprite.asset, pressed);
  // Still the value from the clock's start, 30 seconds with no time elapsed. A click would have
  // called ResetInitial and moved it on.
  EXPECT_EQ(clock->toTime, 30) << "released off the tool: no click";
  // Long enough for the spring: at 8 percent a frame it takes 69 frames to bring 300 below 1. The
  // tool must be back at the centre for the next press to hit it.
  g.Run(2);
  EXPECT_LT(tool->localPosition.x, 1) << "home again";

  push(InputEventType::PointerDown, 640, 360);
  push(InputEventType::PointerUp, 640, 360);
  // ResetInitial counts from the present moment. The runs of 10.5 and 2 seconds and the few single
  // frames between them add up to 12 whole seconds, which are added to the 30 of FromSecs. A
  // longer run above would change this number.
  EXPECT_EQ(clock->toTime, 30 + 12) << "the click's listener restarted the minute";
}

}  // namespace
}  // namespace snack::test
