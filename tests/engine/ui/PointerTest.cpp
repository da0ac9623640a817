/*
 * Builds small scenes, points at them and checks which component heard what. Most events go
 * straight through UiScene's Down, Move and Up into ui::DispatchPointer, without running a frame.
 * A press looks for the topmost thing under the pointer and then for a handler on it or its
 * parents. Whatever takes the press keeps the drags and the release, and a click follows only if
 * the release lands on it too. Probes record this in two ways: `hits` counts listener calls, while
 * `pointer` lists callbacks the probe received itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

// Buttons are 100x100 solid images centred at world (x, 0), i.e. screen
// (640 + x, 360); each button's clicks land on a Probe of its own.
class PointerTest : public ::testing::Test, public UiScene {
 protected:
  struct Control {
    SceneObject* object;
    Image* image;
    Button* button;
    Probe* probe;
  };
  Control MakeButton(const std::string& name, float x = 0, SceneObject* parent = nullptr) {
    SceneObject* o = Make(name, parent, {x, 0});
    // The Probe's takesPointer stays false, so it never competes with the Button for the press and
    // only counts what onClick calls.
    Control c{o, Add<Image>(o), Add<Button>(o), Add<Probe>(o)};
    c.button->onClick = CallHit(o);
    return c;
  }
  // A probe that handles the pointer, taking presses or refusing them.
  Probe* AddHandler(SceneObject* o, bool acceptsDown = true) {
    auto* p = Add<Probe>(o);
    p->takesPointer = true;
    // Refusing affects only the answer to "down"; the probe still records that it was offered the
    // press.
    p->acceptDown = acceptsDown;
    return p;
  }
};

TEST_F(PointerTest, TopmostButtonTakesTheClick) {
  Control under = MakeButton("under");
  // Both sit at the same spot without a canvas, so the one made later lies on top.
  Control over = MakeButton("over");
  Click(640, 360);
  EXPECT_EQ(over.probe->hits, 1);
  EXPECT_EQ(under.probe->hits, 0);
  EXPECT_EQ(ui::TopmostHandler(engine, {640, 360}), over.button);
}

TEST_F(PointerTest, CanvasOrderDecidesWhatIsOnTopNotHierarchy) {
  // The canvas with the higher order is made first. By hierarchy alone "low" would be on top, so
  // only sortingOrder 2 over 1 can give the click to "front".
  SceneObject* high = Make("high");
  Add<Canvas>(high)->sortingOrder = 2;
  SceneObject* low = Make("low");
  Add<Canvas>(low)->sortingOrder = 1;
  Control front = MakeButton("front", 0, high);
  Control back = MakeButton("back", 0, low);
  Click(640, 360);
  EXPECT_EQ(front.probe->hits, 1);
  EXPECT_EQ(back.probe->hits, 0);
}

TEST_F(PointerTest, CoveredButtonDoesNotReactUntilTheCoverStopsCatching) {
  Control button = MakeButton("button");
  Image* cover = Add<Image>(Make("cover"));
  cover->color = {0, 0, 0, 0};  // invisible, but it still catches the pointer
  Click(640, 360);
  EXPECT_EQ(button.probe->hits, 0);
  // IsPressable takes covering into account: the button is active and interactable here, yet a
  // click at its place would not reach it.
  EXPECT_FALSE(ui::IsPressable(*button.object));

  cover->raycastTarget = false;
  Click(640, 360);
  EXPECT_EQ(button.probe->hits, 1);
  EXPECT_TRUE(ui::IsPressable(*button.object));
}

TEST_F(PointerTest, NonInteractableButtonSwallowsTheClick) {
  Control behind = MakeButton("behind");
  SceneObject* panel = Make("panel");
  auto* panelProbe = Add<Probe>(panel);
  // The panel is the greyed button's parent and would take a press that climbed, while "behind"
  // would take one that fell through. Neither may happen: the greyed button ends the search with
  // no handler at all.
  panelProbe->takesPointer = true;
  Control greyed = MakeButton("greyed", 0, panel);
  greyed.button->interactable = false;

  Click(640, 360);
  EXPECT_EQ(greyed.probe->hits, 0);
  EXPECT_EQ(behind.probe->hits, 0);
  EXPECT_TRUE(panelProbe->pointer.empty()) << "the press must not climb past the greyed-out button";
  EXPECT_EQ(ui::TopmostHandler(engine, {640, 360}), nullptr);
  EXPECT_FALSE(ui::IsPressable(*greyed.object));
}

TEST_F(PointerTest, InactiveOrDisabledGraphicsLetThePointerThrough) {
  Control behind = MakeButton("behind");
  Control hidden = MakeButton("hidden");
  // Both controls are made after "behind" and so lie over it. One loses its whole object, the
  // other only its Image; its Button stays enabled but has no graphic left to catch the pointer.
  hidden.object->SetActive(false);
  Control imageOff = MakeButton("imageOff");
  imageOff.image->SetEnabled(false);
  Click(640, 360);
  EXPECT_EQ(behind.probe->hits, 1);
  EXPECT_EQ(hidden.probe->hits + imageOff.probe->hits, 0);
}

TEST_F(PointerTest, SmallHitAreasAreWidenedToFortyEightPixels) {
  struct Case {
    Vec2 size;
    Vec2 offset;  // from the control's centre
    bool hits;
  };
  // Each side is widened on its own to at least 48, so a 20x20 control reaches 24 from its centre:
  // 20 and 23 hit, 25 misses. At 100x10 only the height grows, so y 20 hits but x 55 is beyond the
  // half width of 50. At 60x60 nothing grows and the edge stays at 30.
  const Case cases[] = {
      {{20, 20}, {0, 0}, true},    {{20, 20}, {20, 0}, true},  {{20, 20}, {0, -23}, true},
      {{20, 20}, {25, 0}, false},  {{20, 20}, {0, 25}, false}, {{100, 10}, {45, 20}, true},
      {{100, 10}, {55, 0}, false}, {{60, 60}, {29, 0}, true},  {{60, 60}, {31, 0}, false},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, hiding the fixture's own, keeps controls of earlier cases from
    // lying at the same spot and catching the click.
    UiScene scene;
    SceneObject* o = scene.Make("small");
    scene.Add<Image>(o)->size = c.size;
    auto* button = scene.Add<Button>(o);
    button->onClick = scene.CallHit(o);
    auto* probe = scene.Add<Probe>(o);
    scene.Click(640 + c.offset.x, 360 + c.offset.y);
    EXPECT_EQ(probe->hits == 1, c.hits) << c.size.x << "x" << c.size.y << " at +" << c.offset.x << ",+" << c.offset.y;
  }
}

TEST_F(PointerTest, ClickNeedsDownAndUpOnTheSameHandler) {
  Control a = MakeButton("a", -200);
  Control b = MakeButton("b", 200);

  // Pressed on "a" and released on "b": neither clicks, but the release still goes to "a", or it
  // would stay drawn and counted as pressed.
  Down(440, 360);
  Up(840, 360);
  EXPECT_EQ(a.probe->hits + b.probe->hits, 0);
  EXPECT_FALSE(a.button->IsPressed()) << "the pressed button still hears the release";

  Down(640, 360);  // empty space
  Up(840, 360);
  EXPECT_EQ(b.probe->hits, 0);

  Down(440, 360);
  Move(840, 360);
  // Only where the release lands matters, so passing over "b" on the way neither cancels the click
  // on "a" nor gives one to "b".
  Move(445, 365);
  Up(445, 365);
  EXPECT_EQ(a.probe->hits, 1) << "leaving and coming back before the release still clicks";
}

TEST_F(PointerTest, PointersAreTrackedIndependently) {
  Control a = MakeButton("a", -200);
  Control b = MakeButton("b", 200);
  // Pointer 0 stays down on "a" while pointer 1 presses and releases "b". Each id keeps its own
  // press, so the release of one must not end the other.
  Down(440, 360, 0);
  Down(840, 360, 1);
  Up(840, 360, 1);
  EXPECT_EQ(b.probe->hits, 1);
  EXPECT_TRUE(a.button->IsPressed());
  Up(440, 360, 0);
  EXPECT_EQ(a.probe->hits, 1);
  Up(440, 360, 0);  // a second release of the same pointer is nothing
  EXPECT_EQ(a.probe->hits, 1);
}

TEST_F(PointerTest, DragsGoToThePressedHandlerWithTheirMovement) {
  SceneObject* item = Make("item");
  Add<Image>(item);
  auto* probe = Add<Probe>(item);
  probe->takesPointer = true;

  Move(640, 360);  // not pressed: no drag
  Down(640, 360);
  // Each drag carries the movement since the last event in screen pixels: (650-640, 365-360) is
  // (10, 5), then (1000-650, 100-365) is (350, -265). There is no "click" at the end because the
  // release is off the item.
  Move(650, 365);
  Move(1000, 100);  // off the item: still its drag
  Up(1000, 100);
  EXPECT_EQ(probe->pointer, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  EXPECT_EQ(probe->drags, (std::vector<Vec2>{{10, 5}, {350, -265}}));
}

TEST_F(PointerTest, HandlerSwitchedOffMidPressHearsNoMore) {
  SceneObject* item = Make("item");
  Add<Image>(item);
  auto* probe = Add<Probe>(item);
  probe->takesPointer = true;
  Down(640, 360);
  // HandlesPointer turns false with the component, so the drag and the release are withheld. The
  // release still ends the press: after enabling again the probe gets no late "up", and the next
  // click starts with a new "down".
  probe->SetEnabled(false);
  Move(650, 360);
  Up(650, 360);
  probe->SetEnabled(true);
  EXPECT_EQ(probe->pointer, (std::vector<std::string>{"down"}));
  Click(640, 360);
  EXPECT_EQ(probe->pointer, (std::vector<std::string>{"down", "down", "up", "click"}));
}

TEST_F(PointerTest, FailingHandlerIsLoggedAndTheNextClickStillWorks) {
  SceneObject* item = Make("item");
  Add<Image>(item);
  auto* probe = Add<Probe>(item);
  probe->takesPointer = true;
  // The probe throws before it notes the click, so the first click leaves only "down" and "up".
  // The dispatcher has to catch the exception and log one error naming the callback, the component
  // type and the object.
  probe->throwOnClick = true;
  Click(640, 360);
  auto errors = engine.log.Recent(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].second.find("OnPointerClick of Probe on item"), std::string::npos) << errors[0].second;
  probe->throwOnClick = false;
  Click(640, 360);
  EXPECT_EQ(probe->pointer.back(), "click");
}

TEST_F(PointerTest, PressClimbsToParentsAndPassesOnWhenRefused) {
  SceneObject* card = Make("card");
  auto* outer = AddHandler(card);
  // The card has no graphic of its own, so it can get the press only by way of its child. The face
  // is asked first and refuses, after which it hears neither the release nor the click.
  SceneObject* face = Make("face", card);
  Add<Image>(face);
  auto* inner = AddHandler(face, false);

  Click(640, 360);
  EXPECT_EQ(inner->pointer, (std::vector<std::string>{"down"}));
  EXPECT_EQ(outer->pointer, (std::vector<std::string>{"down", "up", "click"}));
}

// A tool that tints while pressed, drags and clicks: every handler on the
// pressed object hears the whole press, the object's parent none of it.
TEST_F(PointerTest, EveryHandlerOnThePressedObjectHearsThePress) {
  auto* above = AddHandler(Make("parent"));
  SceneObject* tool = Make("tool", &above->Owner());
  Add<Image>(tool);
  // The refuser is added first on purpose: its "no" must not stop the handlers after it on the
  // same object from being asked.
  auto* refuser = AddHandler(tool, false);
  auto* first = AddHandler(tool);
  auto* idle = Add<Probe>(tool);  // does not take the pointer at all
  auto* second = AddHandler(tool);

  Down(640, 360);
  Move(650, 360);
  Up(650, 360);
  const std::vector<std::string> whole{"down", "drag", "up", "click"};
  EXPECT_EQ(first->pointer, whole);
  EXPECT_EQ(second->pointer, whole);
  EXPECT_EQ(refuser->pointer, (std::vector<std::string>{"down"})) << "offered the press, it said no";
  EXPECT_TRUE(idle->pointer.empty());
  EXPECT_TRUE(above->pointer.empty()) << "the press stays on the object that took it";

  // A button on the tool still clicks beside the others.
  SceneObject* counter = Make("counter");
  auto* clicks = Add<Probe>(counter);
  Add<Button>(tool)->onClick = CallHit(counter);
  Click(640, 360);
  EXPECT_EQ(clicks->hits, 1);
  // Four callbacks from the first press plus "down", "up" and "click" from this one; without a
  // move there is no second "drag".
  EXPECT_EQ(second->pointer.size(), 7u);
}

TEST_F(PointerTest, WorldBoxesCatchThePointerThroughTheCameraUnderTheUi) {
  // With the camera at x -100, world (0, 50) appears at screen (640 + 100, 360 - 50) = (740, 310),
  // since world y points up and screen y down. The event must carry the point converted back to
  // world space.
  SceneObject* cam = Make("cam", nullptr, {-100, 0});
  Add<Camera>(cam);
  SceneObject* customer = Make("customer", nullptr, {0, 50});
  Add<BoxCollider2D>(customer)->size = {80, 80};
  auto* probe = Add<Probe>(customer);
  probe->takesPointer = true;

  Click(740, 310);
  EXPECT_EQ(probe->pointer, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(probe->lastWorld, (Vec2{0, 50}));

  // This image fills the whole 1280x720 screen and has no handler, yet it still keeps the click
  // from the box below.
  Add<Image>(Make("panel"))->size = {1280, 720};
  Click(740, 310);
  EXPECT_EQ(probe->pointer.size(), 3u) << "screen-space UI lies over world objects";
}

TEST_F(PointerTest, ToggleFlipsOnClickAndShowsItsGraphic) {
  SceneObject* o = Make("sound");
  Add<Image>(o);
  auto* toggle = Add<Toggle>(o);
  auto* probe = Add<Probe>(o);
  SceneObject* tick = Make("tick", o);
  toggle->graphic = tick;
  toggle->onValueChanged = CallHit(o);
  // Setting the value from code calls onValueChanged as a click does, so the count of 2 further
  // down is one call from here and one from the click.
  toggle->SetIsOn(true);
  ASSERT_TRUE(tick->ActiveSelf());

  Click(640, 360);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(tick->ActiveSelf());
  EXPECT_EQ(probe->hits, 2);

  toggle->interactable = false;
  Click(640, 360);
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(probe->hits, 2);
}

TEST_F(PointerTest, PressMethodRunsOnlyWhenTheButtonCanBePressed) {
  Control c = MakeButton("b");
  // The listener finds the component and its method by name, the way scene data does. Each later
  // call has a single reason to be refused, because the one before is undone first: not
  // interactable, then disabled, then on an inactive object.
  Listeners press{Listener{c.object, "Button", "Press", {}}};
  engine.Call(press);
  EXPECT_EQ(c.probe->hits, 1);
  c.button->interactable = false;
  engine.Call(press);
  c.button->interactable = true;
  c.button->SetEnabled(false);
  engine.Call(press);
  c.button->SetEnabled(true);
  c.object->SetActive(false);
  c.button->Press();
  EXPECT_EQ(c.probe->hits, 1);
  EXPECT_FALSE(c.button->CanPress());
}

TEST_F(PointerTest, EventsQueuedForAFrameAreDelivered) {
  Control c = MakeButton("b");
  // Unlike Click, these events wait in the queue until the frame runs. A press and release
  // arriving within one frame must still make a click.
  engine.input.Push({InputEventType::PointerDown, {640, 360}, 0});
  engine.input.Push({InputEventType::PointerUp, {640, 360}, 0});
  Step();
  EXPECT_EQ(c.probe->hits, 1);
}

TEST_F(PointerTest, ClickListenerThatHidesItsButtonIsSafe) {
  Control c = MakeButton("b");
  // It runs after the Hit listener and switches off the object whose click is still being
  // delivered. The frame after it shows that the engine carries on, and the second click finds
  // nothing to press.
  c.button->onClick.push_back(Listener{c.object, "SceneObject", "SetActive", false});
  Click(640, 360);
  Step();
  EXPECT_EQ(c.probe->hits, 1);
  EXPECT_FALSE(c.object->ActiveSelf());
  Click(640, 360);
  EXPECT_EQ(c.probe->hits, 1);
}

TEST_F(PointerTest, InputFieldSetTextReportsTheEdit) {
  SceneObject* o = Make("name");
  auto* field = Add<InputField>(o);
  auto* probe = Add<Probe>(o);
  field->onEndEdit = CallHit(o);
  // Set by a call rather than by typing, the text still counts as a finished edit and fires
  // onEndEdit.
  engine.Call({Listener{o, "InputField", "SetText", std::string("Sam")}});
  EXPECT_EQ(field->text, "Sam");
  EXPECT_EQ(probe->hits, 1);
}

TEST_F(PointerTest, ScreenRectPrefersTheImageAndFollowsTheCanvas) {
  SceneObject* camObj = Make("cam", nullptr, {100, 0});
  Add<Camera>(camObj);
  SceneObject* canvas = Make("canvas");
  Add<Canvas>(canvas);
  SceneObject* label = Make("label", canvas, {0, 100});
  Add<Text>(label);
  Add<Image>(label)->size = {40, 20};
  SceneObject* world = Make("world", nullptr, {100, 0});
  Add<BoxCollider2D>(world)->size = {10, 10};

  // The canvas ignores the camera's x of 100, so the label's centre is (640, 260) and its 40x20
  // image starts at (620, 250). The world box stands where the camera does, which puts its centre
  // at (640, 360) and its corner at (635, 355). The bare canvas has nothing to measure and gives
  // no rectangle.
  EXPECT_EQ(ui::ScreenRect(*label), (RectF{620, 250, 40, 20}));
  EXPECT_EQ(ui::ScreenRect(*world), (RectF{635, 355, 10, 10}));
  EXPECT_FALSE(ui::ScreenRect(*canvas).has_value());
  label->SetActive(false);
  EXPECT_FALSE(ui::ScreenRect(*label).has_value());
}

}  // namespace
}  // namespace snack::test
