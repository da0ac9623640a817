#include "app/Driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/App.h"
#include "app/AppFixture.h"
#include "backends/raster/RasterImage.h"
#include "engine/PrefStore.h"
#include "engine/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/GameDriver.h"

namespace snack {
namespace {

using test::ErrorOf;
using test::IsOk;

// A component for the driver to work on: it has fields of many kinds, and methods that take a
// whole number, a float, text, an object or nothing. Its count adds up the clicks that arrive.
class Counter : public Component {
 public:
  // The values leave a gap, so 2 lies between two valid numbers and must still be refused by set.
  enum class Mode : int32_t { Slow = 0, Fast = 3 };

  int32_t count = 0;
  float speed = 1;
  std::string label = "start";
  Mode mode = Mode::Slow;
  Color tint;
  // Refers to an object, while picture below refers to a component on one. Both are written as
  // object paths, but a path set for picture must lead to an object that has an Image.
  Ref<SceneObject> target;
  Ref<Image> picture;
  std::vector<int32_t> numbers;
  Listeners onDone;

  // The names given here are the ones used by the scene text and by get, set and call. A field or
  // method left out of this list cannot be reached by them.
  static void Describe(TypeBuilder<Counter>& b) {
    b.Base<Component>();
    b.Field("count", &Counter::count);
    b.Field("speed", &Counter::speed);
    b.Field("label", &Counter::label);
    b.Enum("mode", &Counter::mode, {{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    b.Field("tint", &Counter::tint);
    b.Field("target", &Counter::target);
    b.Field("picture", &Counter::picture);
    b.Field("numbers", &Counter::numbers);
    b.Field("onDone", &Counter::onDone);
    // The type of the second parameter decides how the driver reads the argument: int here makes
    // "1.5" and "abc" errors, which the lambda then never sees.
    b.Method("Add", [](Counter& c, int n) { c.count += n; });
    b.Method("Rename", [](Counter& c, std::string s) { c.label = s; });
    b.Method("Aim", [](Counter& c, Ref<SceneObject> o) { c.target = o; });
    b.Method("Scale", [](Counter& c, float f) { c.speed = f; });
    b.Method("Reset", [](Counter& c) { c.count = 0; });
    // Runs the listeners held in onDone, so a test can show that a list written by set really
    // works and does not just read back.
    b.Method("Done", [](Counter& c) { c.engine().Call(c.onDone); });
    b.Method("Warn", [](Counter& c) { c.engine().log.Warning("counter ran out of buns"); });
    // Throws on purpose, to check that an exception in game code turns into an error answer
    // instead of ending the driver.
    b.Method("Fail", [](Counter&) { throw std::runtime_error("the fryer caught fire"); });
    // Quits from inside the game, unlike the driver's own quit command.
    b.Method("QuitGame", [](Counter& c) { c.engine().Quit(); });
  }
};

// Screen positions: world (0, 0) is the screen centre (640, 360), y up.
constexpr const char* kPanel = R"({
  "objects": [
    {
      "name": "Ui",
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Play", "position": [0, 200],
         "components": [
           {"type": "Image", "size": [200, 80]},
           {"type": "Button", "onClick": [{"target": "/Counter", "component": "Counter", "method": "Add", "arg": 1}]}],
         "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]},
        {"name": "Play Again", "position": [-400, 200],
         "components": [
           {"type": "Image", "size": [100, 60]},
           {"type": "Button", "onClick": [{"target": "/Counter", "component": "Counter", "method": "Add", "arg": 100}]}]},
        {"name": "Covered", "position": [0, -100],
         "components": [
           {"type": "Image", "size": [160, 60]},
           {"type": "Button", "onClick": [{"target": "/Counter", "component": "Counter", "method": "Add", "arg": 10}]}]},
        {"name": "Cover", "position": [0, -100], "components": [{"type": "Image", "size": [300, 150], "color": [0, 0, 1]}]},
        {"name": "Disabled", "position": [400, 200],
         "components": [{"type": "Image", "size": [80, 80]}, {"type": "Button", "enabled": false}]},
        {"name": "Greyed", "position": [400, 0],
         "components": [
           {"type": "Image", "size": [80, 80]},
           {"type": "Button", "interactable": false,
            "onClick": [{"target": "/Counter", "component": "Counter", "method": "Add", "arg": 1000}]}]},
        {"name": "Hidden", "active": false, "position": [-400, 0],
         "children": [{"name": "Inner", "components": [{"type": "Image", "size": [80, 80]}, {"type": "Button"}]}]},
        {"name": "Switch", "position": [-400, -200],
         "components": [{"type": "Image", "size": [80, 80]}, {"type": "Toggle"}]},
        {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "tap"}]},
        {"name": "Twin"},
        {"name": "Twin"}
      ]
    },
    {"name": "Counter", "components": [{"type": "Counter", "picture": "/Ui/Play"}]}
  ]
})";

// Each test gets its own App on fresh folders with the Panel scene loaded and no frame run yet.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.WriteScene("Panel", kPanel);
    // The Speaker object in the scene names the clip "tap", so its recipe has to be there before
    // the app starts.
    assets.CopyRecipe("tap");
    // The app starts on the Empty scene because Panel cannot be loaded yet: it names the Counter
    // type, which is registered after the start. Panel follows once the type is known.
    app = std::make_unique<App>(test::HeadlessLine(assets.path(), data.path(), "Empty"), test::NoSources());
    std::string error;
    ASSERT_TRUE(app->Start(&error)) << error;
    app->engine().registry.Register<Counter>("Counter");
    ASSERT_TRUE(app->engine().LoadSceneNow("Panel", &error)) << error;
  }

  Json Run(const std::string& line) { return app->driver().Execute(line); }
  // Looks the component up anew on each call, and dereferences it unchecked, so it needs a loaded
  // scene whose Counter is active or not but present.
  Counter& counter() { return *app->engine().Find("Counter")->GetComponent<Counter>(); }
  // The value of one registered field as `get` shows it.
  Json FieldOf(const std::string& path, const std::string& type, const std::string& field) {
    // Reads a field through the get command rather than from the object, so the answer's text form
    // is tested as well. On failure it returns an empty Json, which lets the calling test report
    // its own mismatch.
    Json answer = Run("get \"" + path + "\"");
    EXPECT_TRUE(IsOk(answer)) << answer.Dump();
    const Json* components = answer.Find("components");
    if (!components) return Json();
    for (const Json& c : components->AsArray())
      if (c.Find("type")->AsString() == type) return *c.Find("fields")->Find(field);
    ADD_FAILURE() << path << " has no " << type << " in " << answer.Dump();
    return Json();
  }

  test::TempAssets assets;
  test::TempDir data;
  std::unique_ptr<App> app;
};

struct BadLine {
  const char* line;
  const char* error;  // a piece the message must hold
};

TEST_F(DriverTest, BadInputIsAnsweredWithAReasonAndTheGameGoesOn) {
  const BadLine cases[] = {
      {"", "empty command"},
      {"bogus 1", "unknown command \"bogus\""},
      {"press", "press takes 1 argument (press PATH), got 0"},
      {"press Ui/Play Ui/Play", "press takes 1 argument"},
      {"press \"Ui/Play", "never closed"},
      {"advance abc", "takes a number of seconds"},
      {"advance 1.5s", "takes a number of seconds"},
      {"advance nan", "takes a number of seconds"},
      {"advance 1e12", "at most 3600 seconds"},
      {"advance 1e400", "at most 3600 seconds"},
      {"advance -1", "back in time"},
      {"frames 1.5", "whole number"},
      {"frames 99999999999999999999999", "at most 216000"},
      {"frames -3", "negative"},
      {"click 5", "click takes 2 arguments"},
      {"click x 5", "two numbers"},
      {"click 5000 10", "off the screen"},
      {"key hyper", "unknown key \"hyper\"; the keys are back, tab, shift+tab"},
      {"pad x", "unknown gamepad button \"x\"; the buttons are a, b, start"},
      {"pad", "pad takes 1 argument"},
      {"get Nope", "no object is named \"Nope\""},
      {"get Ui/Nope", "Ui has no child \"Nope\""},
      {"get Ui/Twin#5", "2 children named \"Twin\", so there is no #5"},
      {"get Nope/Play", "no scene root is named \"Nope\""},
      {"call Counter Counter Nope", "Counter has no method \"Nope\""},
      {"call Counter Counter Add abc", "Counter.Add takes a whole number, got \"abc\""},
      {"call Counter Counter Add 1.5", "takes a whole number"},
      {"call Counter Counter Add", "takes a whole number, got nothing"},
      {"call Counter Counter Reset 5", "takes no argument"},
      {"call Counter Counter Add 1 2", "takes one int argument"},
      {"call Counter Counter Aim Ui/Nope", "Ui has no child \"Nope\""},
      {"call Counter Nope Add 1", "no component type \"Nope\""},
      {"call Counter Image Add 1", "Counter has no Image (it has Counter)"},
      {"call Counter SceneObject Explode", "only SetActive"},
      {"set Counter Counter count 1.5", "Counter.count takes a whole number"},
      {"set Counter Counter count \"x\"", "Counter.count takes a whole number"},
      {"set Counter Counter count 99999999999", "Counter.count takes a whole number"},
      {"set Counter Counter count {", "must be JSON"},
      {"set Counter Counter nope 1", "Counter has no field \"nope\""},
      {"set Counter Counter mode \"Medium\"", "Counter.mode takes one of Slow, Fast"},
      {"set Counter Counter mode 2", "takes one of Slow, Fast"},
      {"set Counter Counter tint [1, 2]", "takes a colour"},
      {"set Counter Counter picture \"Ui/Twin#0\"", "Ui/Twin#0 has no Image"},
      {"set Counter Counter target \"Twin\"", "2 objects are named \"Twin\""},
      {"set Counter Counter onDone [{\"target\": \"Ui/Play\", \"call\": \"Counter.Add\"}]", "Ui/Play has no Counter"},
      {"set Counter SceneObject colour 1", "SceneObject has no property \"colour\""},
      {"prefs set volume many", "whole number"},
      {"prefs set volume 99999999999", "whole number"},
      {"prefs get volume", "prefs takes no arguments, or \"set KEY VALUE\""},
      {"log some", "log takes nothing, or \"all\""},
      {"screenshot /nonexistent-folder/shot.png", "/nonexistent-folder/shot.png"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    Json answer = Run(c.line);
    EXPECT_FALSE(IsOk(answer)) << answer.Dump();
    EXPECT_NE(ErrorOf(answer).find(c.error), std::string::npos) << answer.Dump();
    EXPECT_TRUE(IsOk(Run("state")));
  }
  EXPECT_EQ(counter().count, 0);
  EXPECT_EQ(counter().mode, Counter::Mode::Slow);
  EXPECT_EQ(app->engine().time.FrameCount(), 0u) << "no refused command may run frames";
}

TEST_F(DriverTest, AmbiguousNamesListEveryCandidateAsAPathThatWorks) {
  Json answer = Run("get Twin");
  ASSERT_FALSE(IsOk(answer));
  EXPECT_NE(ErrorOf(answer).find("Ui/Twin#0, Ui/Twin#1"), std::string::npos) << answer.Dump();
  // The name from the list is used as it stands, which shows that a candidate can be copied into
  // the next command.
  Json second = Run("get Ui/Twin#1");
  ASSERT_TRUE(IsOk(second)) << second.Dump();
  EXPECT_EQ(second.Find("path")->AsString(), "Ui/Twin#1");
  EXPECT_EQ(second.Find("name")->AsString(), "Twin");
}

TEST_F(DriverTest, ABareNameMeansTheOneObjectOfThatNameOnScreen) {
  // Hiding the first twin leaves one active object of that name, and the bare name then means that
  // one. When both are hidden, there is no longer a reason to prefer either.
  ASSERT_TRUE(IsOk(Run("set Ui/Twin#0 SceneObject active false")));
  Json answer = Run("get Twin");
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  EXPECT_EQ(answer.Find("path")->AsString(), "Ui/Twin#1");
  ASSERT_TRUE(IsOk(Run("set Ui/Twin#1 SceneObject active false")));
  EXPECT_FALSE(IsOk(Run("get Twin"))) << "two hidden twins are still ambiguous";
}

TEST_F(DriverTest, ThrowingMethodIsAnErrorWithItsLogLinesAndTheDriverGoesOn) {
  Json answer = Run("call Counter Counter Fail");
  EXPECT_FALSE(IsOk(answer));
  EXPECT_NE(ErrorOf(answer).find("the fryer caught fire"), std::string::npos) << answer.Dump();
  // The log entries written while a command runs come back in its own answer, beside the error.
  ASSERT_NE(answer.Find("log"), nullptr) << answer.Dump();
  EXPECT_NE(answer.Find("log")->Dump().find("the fryer caught fire"), std::string::npos);
  EXPECT_TRUE(IsOk(Run("call Counter Counter Add 2")));
  EXPECT_EQ(counter().count, 2);
}

struct RefusedPress {
  const char* path;
  const char* reason;
};

TEST_F(DriverTest, PressNamesTheConditionThatFailed) {
  // Inner is active itself, so the reason must name the parent that hides it. The Ui/Hidden object
  // is inactive too, but the lack of anything to press is what gets reported.
  const RefusedPress cases[] = {
      {"Disabled", "its Button is disabled"},
      {"Greyed", "its Button is not interactable"},
      {"Ui/Hidden/Inner", "Ui/Hidden/Inner is hidden: Ui/Hidden is inactive"},
      {"Ui/Hidden", "has no Button or Toggle"},
      {"Ui/Twin#0", "Ui/Twin#0 has no Button or Toggle to press (it has no components)"},
  };
  for (const RefusedPress& c : cases) {
    SCOPED_TRACE(c.path);
    Json answer = Run(std::string("press ") + c.path);
    EXPECT_FALSE(IsOk(answer));
    EXPECT_NE(ErrorOf(answer).find(c.reason), std::string::npos) << answer.Dump();
  }
  EXPECT_EQ(counter().count, 0);
  app->engine().Find("Ui/Hidden")->SetActive(false);
  // Now both the object and its parent are inactive, and the object's own state must be named
  // first.
  app->engine().Find("Ui/Hidden/Inner")->SetActive(false);
  EXPECT_NE(ErrorOf(Run("press Ui/Hidden/Inner")).find("Ui/Hidden/Inner is inactive"), std::string::npos);
}

// The buttons add 1, 10 and 100, so the total tells which ones ran: Play gives 1, Covered 11 and
// Play Again 111. A press goes straight to the listeners, which is why Covered reacts here
// although a tap on it does not.
TEST_F(DriverTest, PressRunsTheClickListenersEvenUnderACover) {
  Json play = Run("press Play");
  ASSERT_TRUE(IsOk(play)) << play.Dump();
  EXPECT_EQ(play.Find("calls")->Dump(), R"(["Counter.Add"])");
  EXPECT_EQ(play.Find("pressed")->AsString(), "Ui/Play");
  EXPECT_EQ(counter().count, 1);
  ASSERT_TRUE(IsOk(Run("press Covered")));
  EXPECT_EQ(counter().count, 11);
  ASSERT_TRUE(IsOk(Run("press \"Ui/Play Again\"")));
  EXPECT_EQ(counter().count, 111);
  Json toggle = Run("press Switch");
  ASSERT_TRUE(IsOk(toggle)) << toggle.Dump();
  EXPECT_TRUE(toggle.Find("isOn")->AsBool());
  // The answer's isOn is checked against the real component, so a reply that is merely worded
  // right would not pass.
  EXPECT_TRUE(app->engine().Find("Switch")->GetComponent<Toggle>()->isOn);
}

// Unlike press, a tap goes to a point on the screen and acts on whatever is found there.
TEST_F(DriverTest, TapGoesThroughHitTesting) {
  Json play = Run("tap Play");
  ASSERT_TRUE(IsOk(play)) << play.Dump();
  EXPECT_EQ(play.Find("hit")->AsString(), "Ui/Play");
  EXPECT_EQ(play.Find("handler")->AsString(), "Button");
  EXPECT_TRUE(play.Find("reached")->AsBool());
  // Play is at world (0, 200), so its centre on the screen is x = 640 + 0 and y = 360 - 200 = 160.
  EXPECT_EQ(play.Find("at")->Dump(), "[640,160]");
  EXPECT_EQ(play.Find("frames")->AsNumber(), 2);
  EXPECT_EQ(counter().count, 1);

  // Cover sits at the same position, is larger and comes later among the children, so it takes the
  // tap. It has no handler, hence a null hit with the object named as caught. The command still
  // succeeds, and reached tells that the target was missed.
  Json covered = Run("tap Covered");
  ASSERT_TRUE(IsOk(covered)) << covered.Dump();
  EXPECT_TRUE(covered.Find("hit")->IsNull());
  EXPECT_EQ(covered.Find("caught")->AsString(), "Ui/Cover");
  EXPECT_FALSE(covered.Find("reached")->AsBool());
  EXPECT_NE(covered.Find("note")->AsString().find("Ui/Cover"), std::string::npos);

  // Greyed would add 1000, so a count still at 1 rules out both it and Covered.
  Json greyed = Run("tap Greyed");
  ASSERT_TRUE(IsOk(greyed)) << greyed.Dump();
  EXPECT_FALSE(greyed.Find("reached")->AsBool());
  EXPECT_EQ(counter().count, 1) << "neither a covered nor a greyed-out button reacts to a tap";

  Json toggle = Run("tap Switch");
  EXPECT_TRUE(toggle.Find("reached")->AsBool()) << toggle.Dump();
  EXPECT_TRUE(app->engine().Find("Switch")->GetComponent<Toggle>()->isOn);

  // Targets without a place on the screen are errors, as there is no point to tap: one is hidden
  // and the other has no picture.
  EXPECT_NE(ErrorOf(Run("tap Ui/Hidden/Inner")).find("Ui/Hidden is inactive"), std::string::npos);
  EXPECT_NE(ErrorOf(Run("tap Counter")).find("shows nothing on screen"), std::string::npos);
}

TEST_F(DriverTest, ClickAtScreenCoordinates) {
  // The same point that the tap on Play worked out, now given directly in screen coordinates.
  Json play = Run("click 640 160");
  ASSERT_TRUE(IsOk(play)) << play.Dump();
  EXPECT_EQ(play.Find("hit")->AsString(), "Ui/Play");
  EXPECT_EQ(play.Find("reached"), nullptr) << "a click has no target to reach";
  EXPECT_EQ(counter().count, 1);
  // Screen (20, 700) is world (-620, -340), outside every object of the panel. Hitting nothing is
  // a valid result, with both hit and caught null.
  Json empty = Run("click 20 700");
  ASSERT_TRUE(IsOk(empty));
  EXPECT_TRUE(empty.Find("hit")->IsNull());
  EXPECT_TRUE(empty.Find("caught")->IsNull());
  EXPECT_EQ(counter().count, 1);
}

// Keys and gamepad buttons go in as the devices' events, one frame each,
// and move and press the focus; the answer says where the focus is after.
TEST_F(DriverTest, KeysAndPadButtonsMoveAndPressTheFocus) {
  EXPECT_TRUE(Run("state").Find("focus")->IsNull()) << "no key yet, no focus shown";
  Json tab = Run("key tab");
  ASSERT_TRUE(IsOk(tab)) << tab.Dump();
  EXPECT_EQ(tab.Find("key")->AsString(), "tab");
  EXPECT_EQ(tab.Find("frames")->AsNumber(), 1);
  EXPECT_EQ(tab.Find("focus")->AsString(), "Ui/Play Again") << "the first in reading order";
  EXPECT_EQ(Run("key right").Find("focus")->AsString(), "Ui/Play");
  ASSERT_TRUE(IsOk(Run("key enter")));
  EXPECT_EQ(counter().count, 1);
  Json pad = Run("pad dpad_left");
  EXPECT_EQ(pad.Find("pad")->AsString(), "dpad_left");
  EXPECT_EQ(pad.Find("focus")->AsString(), "Ui/Play Again");
  ASSERT_TRUE(IsOk(Run("pad a")));
  EXPECT_EQ(counter().count, 101);
  EXPECT_EQ(Run("key shift+tab").Find("focus")->AsString(), "Ui/Switch") << "round from the first to the last";
  ASSERT_TRUE(IsOk(Run("key space")));
  EXPECT_TRUE(app->engine().Find("Switch")->GetComponent<Toggle>()->isOn);
  EXPECT_EQ(Run("state").Find("focus")->AsString(), "Ui/Switch");
  EXPECT_EQ(Run("key back").Dump(), R"({"ok":true,"key":"back","frames":1})") << "as it always answered";
  // A tap hides the focus until the next key.
  ASSERT_TRUE(IsOk(Run("tap Play")));
  EXPECT_TRUE(Run("state").Find("focus")->IsNull());
  EXPECT_EQ(app->engine().time.FrameCount(), 10u) << "a frame for each key and button, two for the tap";
}

TEST_F(DriverTest, GetShowsTheObjectAndEveryRegisteredField) {
  Json answer = Run("get Play");
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  EXPECT_EQ(answer.Find("path")->AsString(), "Ui/Play");
  EXPECT_EQ(answer.Find("position")->Dump(), "[0,200,0]");
  EXPECT_EQ(answer.Find("localPosition")->Dump(), "[0,200,0]");
  EXPECT_EQ(answer.Find("scale")->Dump(), "[1,1,1]");
  // Left, top, width and height in screen coordinates: the centre (640, 160) less half of 200 by
  // 80 gives (540, 120).
  EXPECT_EQ(answer.Find("screenRect")->Dump(), "[540,120,200,80]");
  EXPECT_EQ(answer.Find("children")->Dump(), R"(["Ui/Play/Label"])");
  EXPECT_TRUE(answer.Find("activeInHierarchy")->AsBool());
  const auto& components = answer.Find("components")->AsArray();
  ASSERT_EQ(components.size(), 2u);
  const Json& image = components[0];
  EXPECT_EQ(image.Find("type")->AsString(), "Image");
  EXPECT_TRUE(image.Find("enabled")->AsBool());
  const TypeInfo& imageType = app->engine().registry.Get("Image");
  // Walks the registered type instead of a fixed list, so a field added to Image later must show
  // up in get as well.
  for (const FieldInfo* f : imageType.AllFields())
    EXPECT_NE(image.Find("fields")->Find(f->name), nullptr) << "missing field " << f->name;
  EXPECT_EQ(image.Find("fields")->Find("size")->Dump(), "[200,80]");
  EXPECT_EQ(image.Find("fields")->Find("color")->Dump(), "[1,1,1,1]");
  EXPECT_TRUE(image.Find("fields")->Find("sprite")->IsNull());
  EXPECT_EQ(image.Find("fields")->Find("fillMethod")->AsString(), "None");
  // The scene wrote target, component and method apart, and get joins the last two into
  // "Counter.Add". This is also the form that set accepts.
  EXPECT_EQ(components[1].Find("fields")->Find("onClick")->Dump(),
            R"([{"target":"Counter","call":"Counter.Add","arg":1}])");
  EXPECT_EQ(FieldOf("Counter", "Counter", "picture").AsString(), "Ui/Play");
  EXPECT_EQ(FieldOf("Ui/Speaker", "AudioSource", "clip").AsString(), "tap");
}

// A value written and the text expected back. The two differ where set accepts a shorter form than
// get shows.
struct FieldCase {
  const char* field;
  const char* written;  // JSON text given to set
  const char* shown;    // what get gives back
};

TEST_F(DriverTest, SetThenGetGivesTheValueBack) {
  // Several spellings lead to one form: mode 0 reads back as "Slow", a colour of three numbers
  // gets alpha 1, and "#ff0000" becomes [1,0,0,1]. The rows run in order on one Counter, and the
  // checks after the loop rely on the last value written to each field.
  const FieldCase cases[] = {
      {"count", "42", "42"},
      {"speed", "0.1", "0.1"},
      {"label", "\"two words\"", "\"two words\""},
      {"mode", "\"Fast\"", "\"Fast\""},
      {"mode", "0", "\"Slow\""},
      {"tint", "[1, 0, 0, 0.5]", "[1,0,0,0.5]"},
      {"tint", "[0, 0.5, 1]", "[0,0.5,1,1]"},
      {"tint", "\"#ff0000\"", "[1,0,0,1]"},
      {"target", "\"Ui/Twin#1\"", "\"Ui/Twin#1\""},
      {"target", "null", "null"},
      {"picture", "\"Ui/Covered\"", "\"Ui/Covered\""},
      {"numbers", "[1, 2, 3]", "[1,2,3]"},
      {"onDone", R"([{"target": "Ui/Play", "call": "SceneObject.SetActive", "arg": false}])",
       R"([{"target":"Ui/Play","call":"SceneObject.SetActive","arg":false}])"},
      {"enabled", "false", "false"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.written);
    Json answer = Run(std::string("set Counter Counter ") + c.field + " " + c.written);
    ASSERT_TRUE(IsOk(answer)) << answer.Dump();
    // The set answer and a later get must agree, so the value shown is what was stored and not an
    // echo of the input.
    EXPECT_EQ(answer.Find("value")->Dump(), c.shown);
    EXPECT_EQ(FieldOf("Counter", "Counter", c.field).Dump(), c.shown);
  }
  // The last row disabled the Counter. Its methods can still be called by the driver, as Done
  // shows next by running the onClick-style list that hides Ui/Play.
  EXPECT_FALSE(counter().IsEnabled());
  EXPECT_EQ(counter().picture.get(), app->engine().Find("Ui/Covered")->GetComponent<Image>());
  ASSERT_TRUE(IsOk(Run("call Counter Counter Done")));
  EXPECT_FALSE(app->engine().Find("Ui/Play")->ActiveSelf()) << "a listener list written by set runs";
}

TEST_F(DriverTest, SetReachesObjectPropertiesAndNumberedComponents) {
  ASSERT_TRUE(IsOk(Run("set Ui/Play Image color [0.5, 0.25, 1]")));
  EXPECT_EQ(FieldOf("Ui/Play", "Image", "color").Dump(), "[0.5,0.25,1,1]");
  // "#0" picks the first Image on the object, counted from 0. With a single Image, #1 is already
  // out of range.
  ASSERT_TRUE(IsOk(Run("set Ui/Play Image#0 raycastTarget false")));
  EXPECT_FALSE(app->engine().Find("Ui/Play")->GetComponent<Image>()->raycastTarget);
  EXPECT_NE(ErrorOf(Run("set Ui/Play Image#1 raycastTarget false")).find("has 1 Image, so there is no #1"),
            std::string::npos);

  // Two numbers are enough for a position; z reads back as 0.
  ASSERT_TRUE(IsOk(Run("set Ui/Twin#0 SceneObject localPosition [10, 20]")));
  EXPECT_EQ(Run("get Ui/Twin#0").Find("localPosition")->Dump(), "[10,20,0]");
  ASSERT_TRUE(IsOk(Run("set Ui/Twin#0 SceneObject active false")));
  EXPECT_FALSE(Run("get Ui/Twin#0").Find("activeSelf")->AsBool());
  // Renaming the hidden twin also changes how the other is found: "Twin" alone now has a single
  // match, so it is no longer ambiguous.
  ASSERT_TRUE(IsOk(Run("set Ui/Twin#0 SceneObject name \"Single\"")));
  EXPECT_TRUE(IsOk(Run("get Twin"))) << "the other twin is now the only one";
  // A slash separates the names in a path, so an object with one in its name could not be
  // addressed.
  EXPECT_FALSE(IsOk(Run("set Single SceneObject name \"a/b\"")));
}

TEST_F(DriverTest, CallParsesTheArgumentByTheMethodsKind) {
  // The first word after the method is read by the kind the method registered. 5 and then -2 leave
  // the count at 3, so a minus sign is not taken for an option.
  ASSERT_TRUE(IsOk(Run("call Counter Counter Add 5")));
  EXPECT_EQ(counter().count, 5);
  ASSERT_TRUE(IsOk(Run("call Counter Counter Add -2")));
  EXPECT_EQ(counter().count, 3);
  ASSERT_TRUE(IsOk(Run("call Counter Counter Reset")));
  EXPECT_EQ(counter().count, 0);
  // A whole number is a valid float argument, while the reverse, 1.5 for Add, is refused.
  ASSERT_TRUE(IsOk(Run("call Counter Counter Scale 2")));
  EXPECT_EQ(counter().speed, 2.0f);
  ASSERT_TRUE(IsOk(Run("call Counter Counter Scale 0.25")));
  EXPECT_EQ(counter().speed, 0.25f);
  // A text argument takes the rest of the line, so words need no quotes. When quotes are used,
  // they and the backslashes inside are removed.
  ASSERT_TRUE(IsOk(Run("call Counter Counter Rename two words here")));
  EXPECT_EQ(counter().label, "two words here");
  ASSERT_TRUE(IsOk(Run("call Counter Counter Rename \"a \\\"quoted\\\" word\"")));
  EXPECT_EQ(counter().label, "a \"quoted\" word");
  Json aim = Run("call Counter Counter Aim \"Ui/Play Again\"");
  ASSERT_TRUE(IsOk(aim)) << aim.Dump();
  EXPECT_EQ(aim.Find("called")->AsString(), "Counter.Aim");
  EXPECT_EQ(counter().target.get(), app->engine().Find("Ui/Play Again"));
  // SetActive belongs to the object itself and not to a component, so the word SceneObject stands
  // where the component type goes.
  ASSERT_TRUE(IsOk(Run("call Ui/Play SceneObject SetActive false")));
  EXPECT_FALSE(app->engine().Find("Ui/Play")->ActiveSelf());
}

TEST_F(DriverTest, FindListsEveryObjectOfTheNameAndWhetherItIsActive) {
  // In contrast to get, find accepts a name shared by many objects, includes hidden ones and
  // answers an unknown name with an empty list instead of an error.
  Json twins = Run("find Twin");
  ASSERT_TRUE(IsOk(twins));
  EXPECT_EQ(twins.Find("objects")->Dump(),
            R"([{"path":"Ui/Twin#0","active":true},{"path":"Ui/Twin#1","active":true}])");
  EXPECT_EQ(Run("find Inner").Find("objects")->Dump(), R"([{"path":"Ui/Hidden/Inner","active":false}])");
  EXPECT_EQ(Run("find Nope").Find("objects")->Dump(), "[]");
}

TEST_F(DriverTest, ControlsListsWhatAPlayerCanPressNow) {
  Json answer = Run("controls");
  ASSERT_TRUE(IsOk(answer));
  // The paths are put in a set, so the comparison below does not depend on the order in which the
  // controls are listed.
  std::set<std::string> paths;
  for (const Json& c : answer.Find("controls")->AsArray()) {
    paths.insert(c.Find("path")->AsString());
    if (c.Find("path")->AsString() == "Ui/Play") {
      EXPECT_EQ(c.Find("calls")->Dump(), R"(["Counter.Add"])");
      // The label is the text of the child object, since Play itself has no Text.
      EXPECT_EQ(c.Find("label")->AsString(), "Play");
      EXPECT_EQ(c.Find("type")->AsString(), "Button");
    }
  }
  // Left out are the covered button, the disabled one, the one that is not interactable and the
  // one under an inactive parent.
  EXPECT_EQ(paths, (std::set<std::string>{"Ui/Play", "Ui/Play Again", "Ui/Switch"}));
  ASSERT_TRUE(IsOk(Run("set Cover SceneObject active false")));
  std::string after = Run("controls").Dump();
  EXPECT_NE(after.find("Ui/Covered"), std::string::npos) << "uncovered, the button can be pressed";
}

TEST_F(DriverTest, AdvanceRunsWholeFramesOfASixtiethOfASecond) {
  // Half a second is 0.5 * 60 = 30 frames. 0.001 s is 0.06 of a frame and is rounded up to 1,
  // while 0 runs none.
  Json half = Run("advance 0.5");
  ASSERT_TRUE(IsOk(half));
  EXPECT_EQ(half.Find("frames")->AsNumber(), 30);
  EXPECT_EQ(app->engine().time.RealNow(), 30 * (kTicksPerSecond / 60));
  EXPECT_EQ(Run("advance 0.001").Find("frames")->AsNumber(), 1) << "at least the time asked for";
  EXPECT_EQ(Run("advance 0").Find("frames")->AsNumber(), 0);
  // Brings the total to 30 + 1 + 0 + 29 = 60 frames, so the state must show exactly one second.
  EXPECT_EQ(Run("frames 29").Find("frames")->AsNumber(), 29);
  Json state = Run("state");
  EXPECT_EQ(state.Find("realTime")->AsNumber(), 1.0);
  EXPECT_EQ(state.Find("time")->AsNumber(), 1.0);
  EXPECT_EQ(state.Find("frame")->AsNumber(), 60);
}

TEST_F(DriverTest, StateCarriesTheEngineAndTheGamesFields) {
  Json state = Run("state");
  ASSERT_TRUE(IsOk(state));
  EXPECT_EQ(state.Find("scene")->AsString(), "Panel");
  EXPECT_EQ(state.Find("timeScale")->AsNumber(), 1);
  // The seed is given as text. It is a 64-bit number, and a reader that keeps numbers as doubles
  // would lose digits above 2^53.
  EXPECT_EQ(state.Find("seed")->AsString(), "7");
  Json game = Json::MakeObject();
  ReportGameState(app->engine(), game);
  // Compares the keys and not the values, so the game may add fields to its report without a
  // change here.
  for (const auto& [key, value] : game.AsObject()) EXPECT_NE(state.Find(key), nullptr) << "missing " << key;
}

TEST_F(DriverTest, HelpListsTheGamesCommandsToo) {
  GameDriverCommands game;
  RegisterDriverCommands(game);
  std::string help = Run("help").Dump();
  for (const auto& [name, command] : game)
    EXPECT_NE(help.find("\"" + command.form.usage + "\""), std::string::npos) << name;
  EXPECT_NE(help.find("\"start SHOP LEVEL\""), std::string::npos) << help;
  EXPECT_NE(help.find("set PATH COMPONENT FIELD VALUE"), std::string::npos);
}

// The game's commands are held to their word counts by the driver, as the
// built-in ones are, with the same message quoting the usage line.
TEST_F(DriverTest, TheGamesCommandsAreCheckedLikeTheBuiltInOnes) {
  EXPECT_EQ(Run("start donut").Dump(), R"({"ok":false,"error":"start takes 2 arguments (start SHOP LEVEL), got 1"})");
  EXPECT_EQ(Run("start donut 1 2").Dump(),
            R"({"ok":false,"error":"start takes 2 arguments (start SHOP LEVEL), got 3"})");
  EXPECT_EQ(Run("press").Dump(), R"({"ok":false,"error":"press takes 1 argument (press PATH), got 0"})");
}

TEST(DriverCommandsTest, TheGamesCommandsHaveNamesOfTheirOwn) {
  GameDriverCommands game;
  RegisterDriverCommands(game);
  ASSERT_FALSE(game.empty());
  EXPECT_EQ(Driver::Clash(game), "");
}

// A game command named like a built-in one would be hidden by it: the start
// stops instead (App::Start gives this message), and no driver is made on
// such a table.
TEST(DriverCommandsTest, AGameCommandNamedLikeABuiltInOneIsAMistake) {
  GameDriverCommand none{{.usage = "none"}, [](DriverApi&, const std::vector<std::string>&) { return DriverOk(); }};
  EXPECT_EQ(Driver::Clash({{"press", none}, {"start", none}}),
            "the game's driver command \"press\" has the name of a built-in one; give it another");
  std::string two = Driver::Clash({{"help", none}, {"start", none}, {"state", none}});
  EXPECT_NE(two.find("commands \"help\", \"state\" have the names of built-in ones"), std::string::npos) << two;

  test::TempAssets assets;
  test::TempDir data;
  App app(test::HeadlessLine(assets.path(), data.path()), test::NoSources());
  std::string error;
  ASSERT_TRUE(app.Start(&error)) << error;
  try {
    Driver driver(app, {{"quit", none}});
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"quit\" has the name of a built-in one"), std::string::npos) << e.what();
  }
}

TEST_F(DriverTest, SoundsGivesTheLogSinceTheLastAsk) {
  ASSERT_TRUE(IsOk(Run("call Ui/Speaker AudioSource Play")));
  Json first = Run("sounds");
  ASSERT_TRUE(IsOk(first));
  const auto& sounds = first.Find("sounds")->AsArray();
  ASSERT_EQ(sounds.size(), 1u) << first.Dump();
  EXPECT_EQ(sounds[0].Find("clip")->AsString(), "tap");
  EXPECT_EQ(sounds[0].Find("kind")->AsString(), "play");
  // Asking takes the entries with it, so a second ask with nothing played in between is empty.
  EXPECT_EQ(Run("sounds").Find("sounds")->Dump(), "[]");
}

TEST_F(DriverTest, LogShowsWarningsAndWithAllInfoLines) {
  Json warned = Run("call Counter Counter Warn");
  ASSERT_TRUE(IsOk(warned));
  EXPECT_NE(warned.Find("log")->Dump().find("counter ran out of buns"), std::string::npos);
  EXPECT_EQ(Run("state").Find("log"), nullptr) << "each answer only carries its own command's lines";
  std::string log = Run("log").Dump();
  EXPECT_NE(log.find("counter ran out of buns"), std::string::npos);
  // The line was logged during the start, so it is in the log but must be held back until "all" is
  // given.
  EXPECT_EQ(log.find("snackshift: assets"), std::string::npos) << "info lines only with \"log all\"";
  EXPECT_NE(Run("log all").Dump().find("snackshift: assets"), std::string::npos);
}

TEST_F(DriverTest, ScreenshotWritesThePictureOfTheScreen) {
  std::filesystem::path file = data.path() / "shot.png";
  Json answer = Run("screenshot \"" + file.string() + "\"");
  ASSERT_TRUE(IsOk(answer)) << answer.Dump();
  std::string error;
  auto image = RasterImage::ReadPng(file, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  // Red and blue are both checked at each point, so a picture with these two channels swapped
  // would fail on the cover.
  const uint8_t* play = image->Pixel(640, 160);  // the white Play button
  EXPECT_GT(play[0], 200);
  EXPECT_GT(play[2], 200);
  // Cover is at world (0, -100), which is 360 + 100 = 460 down the screen. It also hides the white
  // Covered button, so blue here proves the drawing order.
  const uint8_t* cover = image->Pixel(640, 460);  // the blue cover
  EXPECT_LT(cover[0], 60);
  EXPECT_GT(cover[2], 200);
}

TEST_F(DriverTest, ScreenshotRefusesToReplaceAFileThatIsNotAPng) {
  std::filesystem::path notes = data.path() / "notes.txt";
  test::WriteFile(notes, "the recipe for the secret sauce");
  Json answer = Run("screenshot \"" + notes.string() + "\"");
  EXPECT_FALSE(IsOk(answer));
  EXPECT_NE(ErrorOf(answer).find(notes.string() + ": exists and is not a PNG; not replacing it"), std::string::npos)
      << answer.Dump();
  // The refusal has to come before the file is opened for writing, or the text would already be
  // lost.
  EXPECT_EQ(test::ReadFile(notes), "the recipe for the secret sauce");
  std::filesystem::path shot = data.path() / "shot.png";
  ASSERT_TRUE(IsOk(Run("screenshot \"" + shot.string() + "\"")));
  // The second write finds a PNG in place, and that kind of file may be overwritten.
  EXPECT_TRUE(IsOk(Run("screenshot \"" + shot.string() + "\""))) << "an earlier screenshot is replaced";
}

TEST_F(DriverTest, PrefsSetShowsInPrefsAndQuitSavesIt) {
  ASSERT_TRUE(IsOk(Run("prefs set volume 3")));
  ASSERT_TRUE(IsOk(Run("prefs set \"two words\" -4")));
  Json prefs = Run("prefs");
  EXPECT_EQ(prefs.Find("prefs")->Find("volume")->AsNumber(), 3);
  EXPECT_EQ(prefs.Find("prefs")->Find("two words")->AsNumber(), -4);
  // The set command changes the values in memory, where prefs reads them.
  EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.txt")) << "nothing is written before quit";

  Json quit = Run("quit");
  ASSERT_TRUE(IsOk(quit)) << quit.Dump();
  EXPECT_TRUE(app->driver().QuitRequested());
  // A separate store reads the file back, so the check covers what was saved and not what the app
  // still holds in memory.
  Log log;
  log.SetStderr(false);
  PrefStore stored(data.path() / "prefs.txt", log);
  stored.Load();
  EXPECT_EQ(stored.GetInt("volume"), 3);
  EXPECT_EQ(stored.GetInt("two words"), -4);
  // The driver still answers after quit, but no longer runs the game.
  EXPECT_NE(ErrorOf(Run("advance 1")).find("has quit"), std::string::npos);
}

TEST_F(DriverTest, CommandLoopStopsAtEndOfInputAndSaves) {
  std::istringstream in("prefs set coins 12\nfrobnicate\nadvance 0.1\n");
  std::ostringstream out;
  // The status is 0 although one command was unknown: a refused line is the answer's business, not
  // a failure of the run. The end of the input saves like quit does.
  EXPECT_EQ(app->RunDriver(in, out), 0);
  std::istringstream lines(out.str());
  std::string line;
  std::vector<bool> oks;
  while (std::getline(lines, line)) oks.push_back(IsOk(ParseJson(line)));
  EXPECT_EQ(oks, (std::vector<bool>{true, false, true}));
  EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t12"), std::string::npos);
}

TEST_F(DriverTest, ALineTheInputEndsInTheMiddleOfIsDroppedWithAWarning) {
  // "prefs set coins 55" was being typed when the input ended.
  std::istringstream in("prefs set coins 1\nprefs set coins 5");
  std::ostringstream out;
  // The cut line would be a valid command with the wrong value, 5 instead of 55. Without a closing
  // line break the loop cannot tell, so it must not run it.
  EXPECT_EQ(app->RunDriver(in, out), 0);
  const std::string answers = out.str();
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 1) << "only the whole line is answered: " << answers;
  EXPECT_EQ(app->engine().prefs.GetInt("coins"), 1);
  // The line break after the 1 belongs to the check, as "coins\t1" alone would also match a value
  // such as 12.
  EXPECT_NE(test::ReadFile(data.path() / "prefs.txt").find("coins\t1\n"), std::string::npos);
  bool warned = false;
  for (const auto& [level, text] : app->engine().log.Recent(LogLevel::Warning))
    warned |= text.find("not running the unfinished line \"prefs set coins 5\"") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(DriverTest, CommandLoopSkipsAnOverlongLineAndGoesOn) {
  // The whole long line must be consumed and answered once. If the loop went on right after the
  // limit, the last 10 characters would be taken for a command and the second answer would not be
  // for "state".
  std::string longLine(Driver::kMaxLineBytes + 10, 'x');
  std::istringstream in(longLine + "\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(app->RunDriver(in, out), 0);
  std::istringstream lines(out.str());
  std::string first, second;
  ASSERT_TRUE(std::getline(lines, first));
  ASSERT_TRUE(std::getline(lines, second));
  EXPECT_NE(ErrorOf(ParseJson(first)).find("longer than"), std::string::npos);
  EXPECT_TRUE(IsOk(ParseJson(second)));
}

TEST_F(DriverTest, AnswersStayJsonWhenACommandCarriesBytesThatAreNotUtf8) {
  // In UTF-8 the byte E9 opens a sequence of three bytes, so with a line break after it the text
  // is broken. The second command is plain ASCII, but its JSON escape names half of a surrogate
  // pair.
  std::istringstream in("get caf\xE9\nset Counter Counter label \"\\ud800\"\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(app->RunDriver(in, out), 0);
  std::istringstream lines(out.str());
  std::string unknown, surrogate, state;
  ASSERT_TRUE(std::getline(lines, unknown));
  ASSERT_TRUE(std::getline(lines, surrogate));
  ASSERT_TRUE(std::getline(lines, state));
  // The reader refuses text that is not UTF-8, so each line reading back is the check.
  EXPECT_NE(ErrorOf(ParseJson(unknown)).find("no object is named \"caf\xEF\xBF\xBD\""), std::string::npos) << unknown;
  EXPECT_NE(ErrorOf(ParseJson(surrogate)).find("surrogate"), std::string::npos) << surrogate;
  // The JSON is refused as a whole before the field is written, so the label keeps its starting
  // value.
  EXPECT_EQ(counter().label, "start") << "half a surrogate pair never reaches a field";
  EXPECT_TRUE(IsOk(ParseJson(state)));
}

TEST_F(DriverTest, EveryAnswerIsUtf8JsonWhateverBytesCameIn) {
  // A key that is not UTF-8 can only come from a file written elsewhere.
  test::WriteFile(data.path() / "prefs.txt", PrefStore::Format({{"caf\xE9", 1}, {"caf\xE8", 2}}));
  app->engine().prefs.Load();
  // The checks below pick answers by position, so a line added here belongs at the end, or the
  // indexes 4, 7 and 8 have to move with it.
  const std::vector<std::string> lines = {
      "bogus\xFF",
      "find \xFF",
      "press \"caf\xE9\"",
      "call Counter Counter Rename caf\xE9 \xC3",
      "get Counter",
      "call Counter Counter Warn",
      "log",
      "prefs set caf\xE9 3",
      "prefs",
      "help \xFE",
      std::string(Driver::kMaxLineBytes + 1, '\xFF'),
  };
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(app->RunDriver(in, out), 0);
  std::istringstream answers(out.str());
  std::vector<Json> parsed;
  for (std::string answer; std::getline(answers, answer);) {
    // The reader refuses text that is not UTF-8 and keys given twice.
    try {
      // A failed parse is recorded without leaving the loop, so one bad answer does not hide
      // others. The size check afterwards then stops the test before the indexes could go wrong.
      parsed.push_back(ParseJson(answer));
    } catch (const JsonError& e) {
      ADD_FAILURE() << e.what() << ": " << EscapeNonUtf8(answer.substr(0, 200));
    }
  }
  ASSERT_EQ(parsed.size(), lines.size());
  // The label set two lines earlier holds two stray bytes, each shown as its own U+FFFD.
  EXPECT_NE(parsed[4].Dump().find("\"caf\xEF\xBF\xBD \xEF\xBF\xBD\""), std::string::npos)
      << "a field holding stray bytes reads back with U+FFFD: " << parsed[4].Dump();
  EXPECT_NE(ErrorOf(parsed[7]).find("not UTF-8"), std::string::npos) << parsed[7].Dump();
  // The refused command tried to store 3 under this key, so 1 shows that the loaded value was
  // kept.
  EXPECT_EQ(app->engine().prefs.GetInt("caf\xE9"), 1) << "a key that is not UTF-8 is never set";
  const Json* shown = parsed[8].Find("prefs");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Find("caf\\xe9")->AsNumber(), 1) << "stray bytes of a stored key are shown escaped";
  EXPECT_EQ(shown->Find("caf\\xe8")->AsNumber(), 2) << "and two such keys stay two";
}

TEST_F(DriverTest, GameThatQuitsEndsTheCommandLoop) {
  std::istringstream in("call Counter Counter QuitGame\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(app->RunDriver(in, out), 0);
  // The whole output is parsed as one document, which works because the loop stopped after the
  // first answer and "state" was not run.
  Json answer = ParseJson(out.str());
  EXPECT_TRUE(answer.Find("quit")->AsBool()) << out.str();
}

TEST_F(DriverTest, SceneThatFailsToLoadStopsTheGameWithStatusOne) {
  // Asks for the scene without loading it yet. The failure therefore shows up during the first
  // frame that the driver runs, not on this line.
  app->engine().LoadScene("Missing");
  std::istringstream in("frames 5\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(app->RunDriver(in, out), 1);
  Json answer = ParseJson(out.str());  // one line only: the loop stopped
  EXPECT_FALSE(IsOk(answer));
  EXPECT_NE(answer.Find("fatal")->AsString().find("Missing"), std::string::npos) << out.str();
  // Five frames were asked for, but the count reports the one in which the load failed.
  EXPECT_EQ(answer.Find("frames")->AsNumber(), 1);
}

}  // namespace
}  // namespace snack
