/*
 * Compares the engine's type registry with a table of names that scene data relies on. For each
 * type it looks up the entry, then each listed field with its kind, then each listed method. At
 * the end it pins two enum values, one from name to number and one back. Renaming a field in C++
 * breaks nothing at compile time, so this is where it shows.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

// Scene files name components and fields by these exact strings.
TEST(RegisteredTypesTest, EveryBuiltInTypeHasItsFieldsAndMethods) {
  UiScene scene;
  // A row lists what must be there, not all there is: extra fields or methods pass. TweenScale's
  // row, for one, names only `from` and `to`, although its `curve` is looked up below.
  struct Case {
    const char* type;
    std::vector<std::pair<const char*, FieldKind>> fields;
    std::vector<const char*> methods;
  };
  // Add a row when a new component type can appear in scenes, and change a name here only together
  // with the data that uses it.
  const Case cases[] = {
      {"Canvas", {{"sortingOrder", FieldKind::Int}, {"screenSpace", FieldKind::Bool}}, {}},
      {"SpriteRenderer",
       {{"sprite", FieldKind::Sprite},
        {"color", FieldKind::Color},
        {"sortingOrder", FieldKind::Int},
        {"size", FieldKind::Vec2},
        {"flipX", FieldKind::Bool},
        {"flipY", FieldKind::Bool}},
       {}},
      {"Image",
       {{"sprite", FieldKind::Sprite},
        {"color", FieldKind::Color},
        {"size", FieldKind::Vec2},
        {"raycastTarget", FieldKind::Bool},
        {"fillMethod", FieldKind::Enum},
        {"fillOrigin", FieldKind::Int},
        {"fillClockwise", FieldKind::Bool},
        {"fillAmount", FieldKind::Float}},
       {}},
      {"Text",
       {{"text", FieldKind::String},
        {"fontSize", FieldKind::Float},
        {"color", FieldKind::Color},
        {"bold", FieldKind::Bool},
        {"halign", FieldKind::Enum},
        {"valign", FieldKind::Enum},
        {"size", FieldKind::Vec2},
        {"wrap", FieldKind::Bool},
        {"raycastTarget", FieldKind::Bool}},
       {}},
      {"Button",
       {{"interactable", FieldKind::Bool},
        {"onClick", FieldKind::Listeners},
        {"targetGraphic", FieldKind::Component},
        {"normalColor", FieldKind::Color},
        {"pressedColor", FieldKind::Color},
        {"disabledColor", FieldKind::Color}},
       {"Press"}},
      {"Toggle",
       {{"isOn", FieldKind::Bool},
        {"interactable", FieldKind::Bool},
        {"graphic", FieldKind::Object},
        {"onValueChanged", FieldKind::Listeners}},
       {"SetIsOn"}},
      {"InputField",
       {{"text", FieldKind::String}, {"interactable", FieldKind::Bool}, {"onEndEdit", FieldKind::Listeners}},
       {"SetText"}},
      {"TweenPosition",
       {{"from", FieldKind::Vec3},
        {"to", FieldKind::Vec3},
        {"duration", FieldKind::Float},
        {"delay", FieldKind::Float},
        {"ignoreTimeScale", FieldKind::Bool},
        {"style", FieldKind::Enum},
        {"curve", FieldKind::Enum},
        {"onFinished", FieldKind::Listeners}},
       {"PlayForward", "PlayReverse", "ResetToBeginning", "Sample"}},
      {"TweenScale", {{"from", FieldKind::Vec3}, {"to", FieldKind::Vec3}}, {"PlayForward", "Sample"}},
      {"SpriteAnimator",
       {{"frames", FieldKind::Array},
        {"fps", FieldKind::Float},
        {"loop", FieldKind::Bool},
        {"target", FieldKind::Component}},
       {"Restart"}},
      {"AudioSource",
       {{"clip", FieldKind::Clip},
        {"loop", FieldKind::Bool},
        {"playOnAwake", FieldKind::Bool},
        {"volume", FieldKind::Float}},
       {"Play", "Stop"}},
      {"Camera", {{"orthographicSize", FieldKind::Float}, {"backgroundColor", FieldKind::Color}}, {}},
      {"BoxCollider2D", {{"size", FieldKind::Vec2}, {"offset", FieldKind::Vec2}, {"isTrigger", FieldKind::Bool}}, {}},
  };
  for (const Case& c : cases) {
    const TypeInfo* type = scene.engine.registry.Find(c.type);
    // The lines below follow this pointer, so a missing type ends the test here and the rows after
    // it go unchecked.
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_TRUE(type->factory) << c.type << " can be added to objects";
    // Checked for every type here instead of being repeated in each row.
    EXPECT_NE(type->FindField("enabled"), nullptr) << c.type;
    for (const auto& [name, kind] : c.fields) {
      const FieldInfo* f = type->FindField(name);
      ASSERT_NE(f, nullptr) << c.type << "." << name;
      // A wrong kind matters as much as a missing name, since the kind decides what sort of value
      // the field holds. This check lets the loop go on, so one run can report several.
      EXPECT_EQ(f->kind, kind) << c.type << "." << name;
    }
    for (const char* m : c.methods) EXPECT_NE(type->FindMethod(m), nullptr) << c.type << "." << m;
  }
  const FieldInfo* curve = scene.engine.registry.Get("TweenScale").FindField("curve");
  // Starts at a value that is not the expected one, so a lookup that writes nothing cannot pass.
  int32_t bounce = -1;
  EXPECT_TRUE(curve->EnumValue("Bounce", &bounce));
  EXPECT_EQ(bounce, 5);
  const FieldInfo* fill = scene.engine.registry.Get("Image").FindField("fillMethod");
  // The numbers are fixed as well as the names: inserting an enum value ahead of these would shift
  // them and fail here.
  EXPECT_EQ(fill->EnumName(3), "Radial360");
}

}  // namespace
}  // namespace snack::test
