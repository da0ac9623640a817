#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

// A control made of parts, as a text of links is: each child is a place of
// its own, and a press tells which part it landed on.
class Parts : public Component {
 public:
  static void Describe(TypeBuilder<Parts>& b) { b.Base<Component>(); }
  bool HandlesPointer() const override { return IsActiveAndEnabled(); }
  void AddFocusPlaces(std::vector<SceneObject*>& places) override {
    for (const auto& child : Owner().Children())
      if (child->ActiveInHierarchy()) places.push_back(child.get());
  }
  bool OnPointerDown(const PointerEvent&) override { return true; }
  bool OnPointerClick(const PointerEvent& e) override {
    clicks.push_back(e.screen);
    return true;
  }
  std::vector<Vec2> clicks;
};

// Buttons are 100x100 solid images; (x, y) is the centre on the screen.
class FocusTest : public ::testing::Test, public UiScene {
 protected:
  FocusTest() { engine.registry.Register<Parts>("Parts"); }

  Button* MakeButton(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
    SceneObject* o = Make(name, parent, {x - 640, 360 - y});
    Add<Image>(o);
    auto* b = Add<Button>(o);
    probes[name] = Add<Probe>(o);
    b->onClick = CallHit(o);
    return b;
  }
  int Hits(const std::string& name) { return probes.at(name)->hits; }

  void Press(Key key) {
    engine.input.Push(InputEvent::Pressed(key));
    Step();
  }
  void Press(PadButton button) {
    engine.input.Push(InputEvent::Pressed(button));
    Step();
  }
  void Point(InputEventType type) {
    InputEvent e;
    e.type = type;
    e.screen = {5, 5};
    engine.input.Push(e);
    Step();
  }
  std::string Focus() {
    SceneObject* f = ui::FocusedObject(engine);
    return f ? f->name : "";
  }
  std::vector<std::string> Places() {
    std::vector<std::string> names;
    for (const ui::FocusPlace& p : ui::FocusPlaces(engine)) names.push_back(p.object->name);
    return names;
  }
  // The rectangles of the ring's straight strips in the colour given.
  std::vector<RectF> Strips(Color color) {
    std::vector<RectF> out;
    for (const DrawCommand& c : engine.BuildDrawList().commands)
      if (const auto* r = std::get_if<DrawRect>(&c); r && r->color == color) out.push_back(r->dst);
    return out;
  }

  std::map<std::string, Probe*> probes;
};

TEST_F(FocusTest, PlacesComeInReadingOrderAndTabGoesRoundBothWays) {
  // Two rows, the second not quite level; one control off the screen, one
  // that cannot be pressed and one under a cover are no places.
  MakeButton("b", 400, 100);
  MakeButton("a", 100, 110);
  MakeButton("d", 500, 320);
  MakeButton("c", 200, 300);
  MakeButton("away", 200, 900);
  MakeButton("greyed", 700, 100)->interactable = false;
  MakeButton("hidden", 1000, 100);
  Add<Image>(Make("cover", nullptr, {1000 - 640, 360 - 100}));
  EXPECT_EQ(Places(), (std::vector<std::string>{"a", "b", "c", "d"}));

  Press(Key::Tab);
  EXPECT_EQ(Focus(), "a") << "the first key only shows where the focus is";
  Press(Key::Tab);
  Press(Key::Tab);
  Press(Key::Tab);
  EXPECT_EQ(Focus(), "d");
  Press(Key::Tab);
  EXPECT_EQ(Focus(), "a");
  Press(Key::ShiftTab);
  EXPECT_EQ(Focus(), "d");
}

TEST_F(FocusTest, ArrowsAndTheDpadGoToTheNearestPlaceThatWay) {
  MakeButton("centre", 640, 360)->focusFirst = true;
  MakeButton("right", 840, 360);
  MakeButton("farRight", 1040, 360);
  MakeButton("downRight", 790, 510);  // nearer than "right", but below the row
  MakeButton("up", 600, 120);
  Press(Key::Down);
  ASSERT_EQ(Focus(), "centre");
  Press(Key::Right);
  EXPECT_EQ(Focus(), "right") << "in line beats nearer but off the row";
  Press(Key::Right);
  EXPECT_EQ(Focus(), "farRight");
  Press(Key::Right);
  EXPECT_EQ(Focus(), "farRight") << "nothing further that way: the focus stays";
  Press(PadButton::DpadLeft);
  Press(PadButton::DpadLeft);
  EXPECT_EQ(Focus(), "centre");
  Press(PadButton::DpadDown);
  EXPECT_EQ(Focus(), "downRight");
  Press(Key::Up);
  EXPECT_EQ(Focus(), "right");
  Press(Key::Up);
  EXPECT_EQ(Focus(), "up");
}

TEST_F(FocusTest, EnterSpaceAndAPressAsATapAtTheCentreWould) {
  MakeButton("only", 300, 300);
  Press(Key::Enter);
  EXPECT_EQ(Hits("only"), 0) << "the first key only shows the focus";
  Press(Key::Enter);
  Press(Key::Space);
  Press(PadButton::A);
  EXPECT_EQ(Hits("only"), 3);
  // A cover that comes over it between frames catches the press, as it
  // would catch a finger: the covered control never reacts.
  Add<Image>(Make("cover", nullptr, {300 - 640, 360 - 300}));
  engine.MarkChanged();
  Press(Key::Enter);
  EXPECT_EQ(Hits("only"), 3);
  EXPECT_EQ(Focus(), "");
}

TEST_F(FocusTest, TheFocusGoesIntoADialogAndBackToWhereItWasWhenTheDialogGoes) {
  MakeButton("first", 200, 600);
  MakeButton("second", 500, 600);
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(Focus(), "second");
  // The dialog dims the screen behind it and asks with two answers.
  SceneObject* dialog = Make("dialog");
  Image* dim = Add<Image>(Make("dim", dialog));
  dim->size = {1280, 720};
  MakeButton("cancel", 540, 360, dialog);
  MakeButton("ok", 740, 360, dialog)->focusFirst = true;
  Step();
  EXPECT_EQ(Focus(), "ok") << "into the dialog, on its marked answer";
  EXPECT_EQ(Places(), (std::vector<std::string>{"cancel", "ok"})) << "nothing under the dialog is a place";
  Press(Key::Left);
  Press(Key::Enter);
  EXPECT_EQ(Hits("cancel"), 1);
  EXPECT_EQ(Hits("second"), 0);
  dialog->SetActive(false);
  Step();
  EXPECT_EQ(Focus(), "second") << "back where it was before the dialog";
}

TEST_F(FocusTest, APressThatOpensAPanelBesideItTakesTheFocusInAndBackWhenItCloses) {
  Button* open = MakeButton("open", 200, 600);
  MakeButton("kitchen", 500, 600);
  SceneObject* panel = Make("panel");
  MakeButton("item", 800, 300, panel)->focusFirst = true;
  MakeButton("other", 1000, 300, panel)->focusFirst = true;
  panel->SetActive(false);
  open->onClick.push_back(Listener{panel, "SceneObject", "SetActive", true});
  // Opened by other means, the panel leaves the focus where it is.
  Press(Key::Tab);
  ASSERT_EQ(Focus(), "open");
  panel->SetActive(true);
  Step();
  EXPECT_EQ(Focus(), "open");
  panel->SetActive(false);
  Step();
  // Opened by the key, it takes the focus onto its marked control.
  Press(Key::Enter);
  EXPECT_EQ(Focus(), "item");
  Press(Key::Right);
  EXPECT_EQ(Focus(), "other");
  panel->SetActive(false);
  Step();
  EXPECT_EQ(Focus(), "open") << "back to the control that opened it";
}

TEST_F(FocusTest, AnItemThatMovesTakesTheFocusAlongElseTheNearestPlaceDoes) {
  MakeButton("left", 100, 600);
  MakeButton("fryer", 600, 200);
  MakeButton("box", 700, 600);
  Button* tray = MakeButton("tray", 300, 600);
  tray->Owner().SetActive(false);
  Press(Key::Tab);
  ASSERT_EQ(Focus(), "fryer");
  // Pressed, the food leaves the fryer for the tray.
  probes["fryer"]->Owner().SetActive(false);
  tray->Owner().SetActive(true);
  Step();
  EXPECT_EQ(Focus(), "tray");
  // Served, it goes, and nothing new comes: the nearest place takes over.
  tray->Owner().SetActive(false);
  Step();
  EXPECT_EQ(Focus(), "left");
}

TEST_F(FocusTest, APlaceOfAControlMadeOfPartsIsPressedOnThatPart) {
  SceneObject* text = Make("links", nullptr, {0, 0});
  Add<Image>(text)->size = {400, 60};
  auto* parts = Add<Parts>(text);
  for (auto [name, x] : {std::pair{"privacy", -100.0f}, std::pair{"terms", 100.0f}}) {
    auto* part = Add<Image>(Make(name, text, {x, 0}));
    part->size = {150, 40};
  }
  EXPECT_EQ(Places(), (std::vector<std::string>{"privacy", "terms"}));
  Press(Key::Tab);
  Press(Key::Tab);
  Press(Key::Enter);
  ASSERT_EQ(parts->clicks.size(), 1u);
  EXPECT_EQ(parts->clicks[0], Vec2(740, 360)) << "at the centre of the second link";
}

TEST_F(FocusTest, OnlyAKeyOrButtonShowsTheFocusAndAPointerHidesIt) {
  MakeButton("only", 300, 300);
  Press(Key::M);
  Press(Key::F11);
  EXPECT_EQ(Focus(), "") << "keys of the machine's settings do not show it";
  EXPECT_TRUE(Strips(ui::kFocusLineColor).empty());
  Press(PadButton::Start);
  EXPECT_EQ(Focus(), "only");
  EXPECT_FALSE(Strips(ui::kFocusLineColor).empty());
  Point(InputEventType::PointerMove);
  EXPECT_EQ(Focus(), "");
  EXPECT_TRUE(Strips(ui::kFocusLineColor).empty());
  Press(Key::Escape);
  EXPECT_EQ(Focus(), "only");
  Point(InputEventType::PointerDown);
  EXPECT_EQ(Focus(), "");
}

TEST_F(FocusTest, TheRingFollowsTheControlsShapeAClearGapOutside) {
  for (int r : ui::kFocusCornerRadii)
    engine.assets.AddSprite("ui/focus_corner_" + std::to_string(r), "/nonexistent.svg", r, r);
  Button* square = MakeButton("square", 300, 300);
  square->focusCorner = 20;
  Button* pill = MakeButton("pill", 800, 300);
  pill->Owner().GetComponent<Image>()->size = {240, 80};
  pill->focusCorner = 40;
  const float pad = ui::kFocusGap + ui::kFocusOuterLine + ui::kFocusBand + ui::kFocusInnerLine;

  auto corners = [&] {
    std::vector<DrawSprite> out;
    for (const DrawCommand& c : engine.BuildDrawList().commands)
      if (const auto* s = std::get_if<DrawSprite>(&c); s && s->sprite && s->sprite->name.rfind("ui/focus_", 0) == 0)
        out.push_back(*s);
    return out;
  };
  Press(Key::Tab);
  ASSERT_EQ(Focus(), "square");
  std::vector<DrawSprite> c = corners();
  ASSERT_EQ(c.size(), 4u);
  // 20 px corners, the ring 15 px out: the largest corner picture up to 35.
  EXPECT_EQ(c[0].sprite->name, "ui/focus_corner_34");
  EXPECT_EQ(c[0].dst, (RectF{250 - pad, 250 - pad, 34, 34}));
  EXPECT_TRUE(c[3].flipX && c[3].flipY);
  EXPECT_EQ(c[3].dst.x + c[3].dst.w, 350 + pad);
  // The outer dark line runs straight between the corners, all round.
  std::vector<RectF> dark = Strips(ui::kFocusLineColor);
  ASSERT_EQ(dark.size(), 8u);
  EXPECT_EQ(dark[0], (RectF{250 - pad + 34, 250 - pad, 100 + 2 * pad - 68, ui::kFocusOuterLine}));

  Press(Key::Tab);
  ASSERT_EQ(Focus(), "pill");
  c = corners();
  ASSERT_EQ(c.size(), 4u);
  // A pill: half its height out to the ring, 55, so the 52 corner.
  EXPECT_EQ(c[0].sprite->name, "ui/focus_corner_52");
}

// The corner pictures are drawn by tools/art; the straight strips by the
// engine. They must agree on the widths and colours, from the outside in.
TEST(FocusRingArt, TheCornerPicturesHaveTheRingsWidthsAndColours) {
  auto hex = [](Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return std::string(text);
  };
  auto stroke = [&](Color c, float width) {
    return "stroke=\"" + hex(c) + "\" stroke-width=\"" + std::to_string(static_cast<int>(width)) + "\"";
  };
  const std::string lines[] = {stroke(ui::kFocusLineColor, ui::kFocusOuterLine),
                               stroke(ui::kFocusBandColor, ui::kFocusBand),
                               stroke(ui::kFocusLineColor, ui::kFocusInnerLine)};
  for (int r : ui::kFocusCornerRadii) {
    SCOPED_TRACE("radius " + std::to_string(r));
    std::ifstream in(std::string(SNACK_SOURCE_ASSETS) + "/art/ui/focus_corner_" + std::to_string(r) + ".svg");
    ASSERT_TRUE(in) << "no picture for this corner";
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    EXPECT_NE(svg.find("width=\"" + std::to_string(r) + "\" height=\"" + std::to_string(r) + "\""), std::string::npos);
    size_t from = 0;
    for (const std::string& line : lines) {
      size_t at = svg.find(line, from);
      ASSERT_NE(at, std::string::npos) << line << " in its place, in\n" << svg;
      from = at + line.size();
    }
  }
}

}  // namespace
}  // namespace snack::test
