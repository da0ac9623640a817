/*
 * Writes scene and prefab JSON into a temporary directory, has the engine's loader read it, and
 * checks the tree, values, references, wake-up order and error texts that result. Three sample
 * files, a scene placing one prefab twice with another nested inside, feed most of the success
 * tests. A recording component receives the loaded values and appends to a process-wide log when
 * it wakes, which the fixture clears before a test starts. Component types, sprite and clip names
 * must be registered on the engine before a load. Failure cases come from a table, and a final
 * sweep loads damaged copies of the samples.
 */
#include "engine/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// What woke, in order: "<label>:<target name or ->".
std::vector<std::string>& AwakeLog() {
  // Function-local static, so the one vector is shared by all tests in the process. Components
  // append to it from Awake, and the fixture's constructor empties it so that entries from an
  // earlier test don't count.
  static std::vector<std::string> log;
  return log;
}

// Has one member for each kind of value the scene files set: numbers, text, enum, vectors,
// references, assets, listeners and arrays. Tests read the members back directly after a load.
class Probe : public Component {
 public:
  // The values leave a gap between 1 and 5 on purpose for the tests: a file that gives the number
  // 3 must be refused as undeclared, although it lies between the smallest and largest value.
  enum class Mode : int32_t { Prefabs = 0, Sprites = 1, Mixed = 5 };

  int32_t count = 0;
  // The default matters to a test: no file or override sets the speed of the Fill under SlotB, so
  // it must still read 1 after the same field under SlotA was overridden to 2.5.
  float speed = 1;
  bool flag = false;
  std::string label;
  Color tint;
  Vec2 offset;
  Vec3 spot;
  Mode mode = Mode::Prefabs;
  Ref<SceneObject> target;
  // A component reference, but files write it as a path to an object. The loader then takes the
  // first Probe on that object, so an object without one is an error even though the path itself
  // is good.
  Ref<Probe> peer;
  Sprite sprite;
  AudioClip clip;
  Listeners onTap;
  std::vector<Ref<SceneObject>> items;
  std::vector<int32_t> numbers;
  std::vector<Ref<Probe>> peers;

  // This and the next two members have no Field entry in Describe, so files can't set them. They
  // change only through the methods registered there, which makes them evidence that a listener
  // really ran.
  int32_t played = 0;
  Ref<SceneObject> picked;
  std::string said;

  // The strings are the names that files use and that error messages quote, so renaming one means
  // changing the JSON texts and the expected messages too. A member left out here can't be reached
  // from a file.
  static void Describe(TypeBuilder<Probe>& b) {
    b.Base<Component>();
    b.Field("count", &Probe::count);
    b.Field("speed", &Probe::speed);
    b.Field("flag", &Probe::flag);
    b.Field("label", &Probe::label);
    b.Field("tint", &Probe::tint);
    b.Field("offset", &Probe::offset);
    b.Field("spot", &Probe::spot);
    // Names and values are listed by hand, and the expected error text repeats the names in this
    // order: "Prefabs, Sprites, Mixed". A new enumerator has to be added here as well before a
    // file can name it.
    b.Enum("mode", &Probe::mode, {{"Prefabs", Mode::Prefabs}, {"Sprites", Mode::Sprites}, {"Mixed", Mode::Mixed}});
    b.Field("target", &Probe::target);
    b.Field("peer", &Probe::peer);
    b.Field("sprite", &Probe::sprite);
    b.Field("clip", &Probe::clip);
    b.Field("onTap", &Probe::onTap);
    b.Field("items", &Probe::items);
    b.Field("numbers", &Probe::numbers);
    b.Field("peers", &Probe::peers);
    // The parameter after the Probe decides what a listener's "arg" may be. OnPlay takes none,
    // SetCount refuses "seven", SetSpeed accepts the integer 4 as 4.0, and Pick takes a path that
    // is resolved to an object.
    b.Method("OnPlay", [](Probe& p) { ++p.played; });
    b.Method("SetCount", [](Probe& p, int n) { p.count = n; });
    b.Method("SetSpeed", [](Probe& p, float s) { p.speed = s; });
    b.Method("Pick", [](Probe& p, Ref<SceneObject> o) { p.picked = o; });
    b.Method("Say", [](Probe& p, std::string s) { p.said = s; });
  }

  // Writes the target's name rather than just the label, so the log also shows whether references
  // were already filled in at wake time: "slot:Face" when wired, "slot:-" if Awake had run too
  // early.
  void Awake() override { AwakeLog().push_back(label + ":" + (target ? target->name : "-")); }
};

// A subtype that inherits Probe's described fields and methods through Base. It lets tests check
// that a Special satisfies a Probe reference and is counted when Probes are numbered, while adding
// a field of its own.
class Special : public Probe {
 public:
  int32_t extra = 0;
  static void Describe(TypeBuilder<Special>& b) {
    b.Base<Probe>();
    b.Field("extra", &Special::extra);
  }
};

// Stays abstract because Area is pure virtual. It is registered all the same, so that naming it in
// a scene gives the "is abstract" error and not the one for an unknown type.
class Shape : public Component {
 public:
  virtual float Area() const = 0;
  static void Describe(TypeBuilder<Shape>& b) { b.Base<Component>(); }
};

// A slot with its own face, a nested cooking bar and references inside
// itself, placed twice in the scene below.
const char* const kSlotPrefab = R"({
  // a burner slot
  "root": {
    "name": "Slot",
    "tag": "Slot",
    "position": [10, 20],
    "components": [{
      "type": "Probe", "label": "slot",
      "target": "Face",                       /* forward: Face comes below */
      "peer": "Face",
      "items": ["Face", "/CookingBar/Fill", "."],
      "onTap": [{"target": "/", "component": "Probe", "method": "OnPlay"}],
    }],
    "children": [
      {"name": "Face", "components": [{"type": "Probe", "label": "face0"}, {"type": "Special", "label": "face1"}]},
      {"prefab": "Bar", "name": "CookingBar", "set": {":Probe.count": 3, "Fill:active": false}},
    ],
  },
})";

// Root and child point at each other: the root's target is "Fill", and Fill's "/" leads back to
// this prefab's own root. When nested in a Slot, "/" must therefore mean CookingBar, not the Slot
// around it. The count of 1 is there to be overridden by the Slot file's 3.
const char* const kBarPrefab = R"({"root": {
  "name": "Bar",
  "components": [{"type": "Probe", "label": "bar", "target": "Fill", "count": 1}],
  "children": [{"name": "Fill", "components": [{"type": "Probe", "label": "fill", "target": "/"}]}]
}})";

// SlotA adds a component, a child and field overrides at the place of use, while SlotB only
// switches itself off and redirects one target, so any leak between the two instances shows.
// Manager stands after Shop and before Hud, which gives it references both backwards and forwards.
// Hud starts inactive so that a listener can switch it on. The trailing commas are part of what
// the loader must accept.
const char* const kGameScene = R"({"objects": [
  {"name": "Game", "children": [
    {"name": "Shop", "children": [
      {"prefab": "Slot", "name": "SlotA", "position": [100, 0],
       "components": [{"type": "Probe", "label": "extra", "target": "Face"}], "children": [{"name": "Extra"}],
       "set": {"Face:Probe#1.label": "a1", "CookingBar/Fill:Probe.speed": 2.5, "Face:Probe.tint": "#ff0000"}},
      {"prefab": "Slot", "name": "SlotB", "set": {":active": false, "Face:Probe.target": "/Hud/Score"}},
    ]},
    {"name": "Manager", "scale": 2, "components": [{
      "type": "Probe", "label": "manager",
      "target": "../Shop/SlotA",
      "peer": "/Hud/Score",
      "peers": ["/Game/Shop/SlotA/Face", "/Game/Shop/SlotB/Face"],
      "mode": "Mixed", "numbers": [1, 2, 3], "offset": [1, 2], "spot": [1, 2, 3],
      "tint": [0, 0.5, 1, 0.25], "sprite": "donut/raw", "clip": "tap", "flag": true, "enabled": false,
      "onTap": [
        {"target": "/Hud", "component": "SceneObject", "method": "SetActive", "arg": true},
        {"target": ".", "component": "Probe", "method": "SetCount", "arg": 7},
        {"target": ".", "component": "Probe", "method": "SetSpeed", "arg": 4},
        {"target": ".", "component": "Probe", "method": "Pick", "arg": "../Shop"},
        {"target": "/Hud/Score", "component": "Special", "method": "Say", "arg": "hi"},
      ],
    }]},
  ]},
  {"name": "Hud", "active": false, "scale": [3, 4], "children": [{"name": "Score", "components": [{"type": "Special", "extra": 5}]}]},
]})";

// Gives a test its own temporary directory and engine, plus helpers to write files, find loaded
// objects and collect error texts.
class SceneLoaderTest : public ::testing::Test {
 protected:
  SceneLoaderTest() {
    // The directories must exist before the first Write, since opening an output stream creates a
    // file but not its missing parent folders.
    std::filesystem::create_directories(root_ / "assets" / "scenes" / "prefabs");
    AwakeLog().clear();
    MakeEngine();
  }

  // A fresh engine, and so a loader with an empty prefab cache.
  void MakeEngine() {
    // Destroys the old engine before the new one is built. With the assignment alone, make_unique
    // would construct the second engine while the first was still alive.
    engine.reset();
    engine = std::make_unique<Engine>(test::TestConfig(root_ / "data", root_ / "assets"));
    // Types are registered per engine, so this has to be repeated whenever the engine is replaced.
    // The strings are what a component's "type" is matched against.
    engine->registry.Register<Probe>("Probe");
    engine->registry.Register<Special>("Special");
    engine->registry.Register<Shape>("Shape");
    // The one sprite and the one clip that files may name. "donut/rwa" and "tapp" in the error
    // table fail because they differ from these. No test here writes raw.svg, so the checks
    // concern the registered name and not the picture.
    engine->assets.AddSprite("donut/raw", root_ / "raw.svg", 10, 10);
    engine->assets.AddClip("tap");
  }

  void Write(const std::string& rel, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is complete on disk
    // before a loader opens it. Binary mode keeps newlines as they are, and an existing file is
    // replaced.
    std::ofstream(root_ / "assets" / "scenes" / rel, std::ios::binary) << text;
  }
  // Takes the bare name that LoadScene takes: "Game" becomes assets/scenes/Game.scene.json.
  void WriteScene(const std::string& name, const std::string& text) { Write(name + ".scene.json", text); }
  void WritePrefab(const std::string& name, const std::string& text) {
    Write("prefabs/" + name + ".prefab.json", text);
  }
  // Writes all three sample files again, which also restores any that a test has changed. The
  // mutation test depends on that between its attempts.
  void WriteGame() {
    WritePrefab("Slot", kSlotPrefab);
    WritePrefab("Bar", kBarPrefab);
    WriteScene("Game", kGameScene);
  }

  // Asks the loader for the path rather than building it here, so expected messages spell it
  // exactly as the loader does.
  std::string ScenePath(const std::string& name) { return engine->loader().ScenePath(name).string(); }
  std::string PrefabPath(const std::string& name) { return engine->loader().PrefabPath(name).string(); }

  // By path from a root, inactive objects included.
  SceneObject* Obj(const std::string& path) {
    // For "Game/Shop/SlotA" head is "Game" and rest is "Shop/SlotA". For "Hud" there is no slash,
    // so head is the whole path and rest stays empty, which makes Find return the root itself.
    std::string head = path.substr(0, path.find('/'));
    std::string rest = head.size() < path.size() ? path.substr(head.size() + 1) : "";
    SceneObject* o = nullptr;
    for (const auto& r : engine->Roots())
      if (!o && r->name == head) o = r->Find(rest);
    // ADD_FAILURE records the failure but doesn't end the test, so null still goes back to the
    // caller.
    if (!o) ADD_FAILURE() << "no object " << path;
    return o;
  }
  // Returns the first Probe on the object, where a Special counts as one. To reach a later one, as
  // on Face, tests use GetComponents and an index.
  Probe* ProbeAt(const std::string& path) {
    SceneObject* o = Obj(path);
    return o ? o->GetComponent<Probe>() : nullptr;
  }

  // Expects the load to throw and returns the message. Only SceneError is caught; an exception of
  // another type leaves the helper and fails the test by itself.
  std::string LoadError(const std::string& name) {
    try {
      engine->loader().LoadScene(name);
    } catch (const SceneError& e) {
      return e.what();
    }
    ADD_FAILURE() << name << " loaded but should not have";
    return {};
  }

  // Declaration order matters for these three. root_ is initialised from dir_, so dir_ must come
  // first, and since members are destroyed in reverse, the engine goes before the directory object
  // its files belong to.
  test::TempDir dir_;
  const std::filesystem::path root_ = dir_.path();
  std::unique_ptr<Engine> engine;
};

TEST_F(SceneLoaderTest, BuildsTreeWithNamesOrderAndActiveFlags) {
  WriteGame();
  std::vector<SceneObject*> roots = engine->loader().LoadScene("Game");
  // ASSERT rather than EXPECT, because the lines below index into the vector and must not run if
  // it is too short.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name, "Game");
  EXPECT_EQ(roots[1]->name, "Hud");
  ASSERT_EQ(engine->Roots().size(), 2u);
  // The returned pointers are the engine's own roots, not copies, and they come in file order.
  EXPECT_EQ(engine->Roots()[0].get(), roots[0]);
  EXPECT_TRUE(roots[0]->ActiveInHierarchy());
  EXPECT_FALSE(roots[1]->ActiveSelf());

  SceneObject* shop = Obj("Game/Shop");
  ASSERT_EQ(shop->ChildCount(), 2);
  EXPECT_EQ(shop->GetChild(0)->name, "SlotA");
  EXPECT_EQ(shop->GetChild(1)->name, "SlotB");
  EXPECT_EQ(Obj("Game")->GetChild(1)->name, "Manager");

  SceneObject* a = Obj("Game/Shop/SlotA");
  EXPECT_EQ(a->tag, "Slot");
  EXPECT_EQ(a->localPosition, Vec3(100, 0, 0)) << "the site's position replaces the prefab's";
  ASSERT_EQ(a->ChildCount(), 3);
  EXPECT_EQ(a->GetChild(0)->name, "Face");
  EXPECT_EQ(a->GetChild(1)->name, "CookingBar");
  EXPECT_EQ(a->GetChild(2)->name, "Extra") << "the site's children come after the prefab's";
  auto probes = a->GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[1]->label, "extra") << "the site's components come after the prefab's";
  EXPECT_EQ(probes[1]->target.get(), a->Find("Face"));
  // Two and not three: Extra was added where SlotA is placed, so it must not appear in the other
  // instance of the same prefab.
  EXPECT_EQ(Obj("Game/Shop/SlotB")->ChildCount(), 2);
  // This placement gives no position, so the prefab's [10, 20] stands, with z filled in as 0.
  EXPECT_EQ(Obj("Game/Shop/SlotB")->localPosition, Vec3(10, 20, 0));
  EXPECT_FALSE(Obj("Game/Shop/SlotB")->ActiveSelf()) << "\":active\" override";
  EXPECT_FALSE(Obj("Game/Shop/SlotA/CookingBar/Fill")->ActiveSelf()) << "override inside the prefab file";
  EXPECT_TRUE(Obj("Game/Shop/SlotA/CookingBar")->ActiveSelf());
  // A single number scales all three axes, so 2 becomes (2, 2, 2). A pair leaves z at 1, so Hud's
  // [3, 4] becomes (3, 4, 1).
  EXPECT_EQ(Obj("Game/Manager")->localScale, Vec3(2, 2, 2));
  EXPECT_EQ(Obj("Hud")->localScale, Vec3(3, 4, 1));
}

TEST_F(SceneLoaderTest, WritesValuesAndOverridesInOrder) {
  WriteGame();
  engine->loader().LoadScene("Game");

  Probe* face0 = ProbeAt("Game/Shop/SlotA/Face");
  auto faces = Obj("Game/Shop/SlotA/Face")->GetComponents<Probe>();
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(face0->label, "face0");
  // The six digits of "#ff0000" carry no alpha, so it comes out as 1.
  EXPECT_EQ(face0->tint, Color(1, 0, 0, 1));
  EXPECT_EQ(faces[1]->label, "a1") << "\"Probe#1\" is the second Probe, a Special counts as one";
  // The "a1" override belongs to SlotA's placement alone. SlotB keeps the prefab's label, which
  // shows that an override changes the instance and not the shared prefab.
  EXPECT_EQ(Obj("Game/Shop/SlotB/Face")->GetComponents<Probe>()[1]->label, "face1");

  EXPECT_EQ(ProbeAt("Game/Shop/SlotA/CookingBar")->count, 3) << "nested override beats the nested prefab's 1";
  EXPECT_FLOAT_EQ(ProbeAt("Game/Shop/SlotA/CookingBar/Fill")->speed, 2.5f);
  EXPECT_FLOAT_EQ(ProbeAt("Game/Shop/SlotB/CookingBar/Fill")->speed, 1.0f);

  Probe* m = ProbeAt("Game/Manager");
  EXPECT_EQ(m->mode, Probe::Mode::Mixed);
  EXPECT_EQ(m->numbers, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(m->offset, Vec2(1, 2));
  EXPECT_EQ(m->spot, Vec3(1, 2, 3));
  EXPECT_EQ(m->tint, Color(0, 0.5f, 1, 0.25f));
  EXPECT_EQ(m->sprite.Name(), "donut/raw");
  EXPECT_EQ(m->clip.Name(), "tap");
  EXPECT_TRUE(m->flag);
  // "enabled" is a key of the component entry itself, not a field that Describe lists.
  EXPECT_FALSE(m->IsEnabled());
}

TEST_F(SceneLoaderTest, ResolvesRelativeAbsoluteForwardAndComponentReferences) {
  WriteGame();
  engine->loader().LoadScene("Game");
  SceneObject* slotA = Obj("Game/Shop/SlotA");
  SceneObject* face = Obj("Game/Shop/SlotA/Face");
  SceneObject* score = Obj("Hud/Score");
  Probe* slot = slotA->GetComponent<Probe>();

  // In the Slot file the component comes before the child it names, so this reference can only be
  // filled once the children exist.
  EXPECT_EQ(slot->target.get(), face) << "relative, forward";
  EXPECT_EQ(slot->peer.get(), face->GetComponent<Probe>()) << "component reference picks the first Probe";
  ASSERT_EQ(slot->items.size(), 3u);
  EXPECT_EQ(slot->items[0].get(), face);
  EXPECT_EQ(slot->items[1].get(), Obj("Game/Shop/SlotA/CookingBar/Fill")) << "\"/\" is the prefab root";
  EXPECT_EQ(slot->items[2].get(), slotA) << "\".\" is the holder";
  EXPECT_EQ(ProbeAt("Game/Shop/SlotA/CookingBar/Fill")->target.get(), Obj("Game/Shop/SlotA/CookingBar"))
      << "\"/\" in the nested prefab is the nested instance root";
  // The same leading "/" means different roots depending on the file it is written in. Inside the
  // Slot prefab it is the Slot instance, but this path stands in the scene's "set", so it starts
  // from the scene's roots.
  EXPECT_EQ(ProbeAt("Game/Shop/SlotB/Face")->target.get(), score) << "override path, absolute in the scene";

  Probe* m = ProbeAt("Game/Manager");
  EXPECT_EQ(m->target.get(), slotA);
  EXPECT_EQ(m->peer.get(), score->GetComponent<Special>()) << "forward reference to a later root, subtype accepted";
  ASSERT_EQ(m->peers.size(), 2u);
  EXPECT_EQ(m->peers[0].get(), face->GetComponent<Probe>());
  EXPECT_EQ(m->peers[1].get(), Obj("Game/Shop/SlotB/Face")->GetComponent<Probe>());
}

// Runs the loaded listeners and looks at their effects, so target, component, method and argument
// all have to be right. Manager's Probe is disabled, and Call still reaches its methods.
TEST_F(SceneLoaderTest, ListenersCallWhatTheFileNames) {
  WriteGame();
  engine->loader().LoadScene("Game");
  Probe* m = ProbeAt("Game/Manager");
  ASSERT_EQ(m->onTap.size(), 5u);
  EXPECT_EQ(m->onTap[0].target.get(), Obj("Hud"));
  EXPECT_EQ(m->onTap[0].component, "SceneObject");

  engine->Call(m->onTap);
  EXPECT_TRUE(Obj("Hud")->ActiveSelf());
  EXPECT_EQ(m->count, 7);
  EXPECT_FLOAT_EQ(m->speed, 4.0f) << "an int where a float is wanted";
  // The argument "../Shop" is resolved from the object that holds the listener: up from Manager to
  // Game, then down to Shop.
  EXPECT_EQ(m->picked.get(), Obj("Game/Shop"));
  // Say is registered on Probe, but the file names Special as the component, so the method has to
  // be found through the base type.
  EXPECT_EQ(Obj("Hud/Score")->GetComponent<Special>()->said, "hi");

  Probe* slot = ProbeAt("Game/Shop/SlotA");
  // The prefab's listener targets "/", its own instance root. Firing SlotA's list must therefore
  // leave the counter on SlotB at 0.
  engine->Call(slot->onTap);
  EXPECT_EQ(slot->played, 1);
  EXPECT_EQ(ProbeAt("Game/Shop/SlotB")->played, 0);
}

// Checks the same set of references in both placements. If the second instance shared resolved
// pointers with the first, SlotB's would lead into SlotA.
TEST_F(SceneLoaderTest, InstancesKeepTheirReferencesInside) {
  WriteGame();
  engine->loader().LoadScene("Game");
  for (const char* slotName : {"SlotA", "SlotB"}) {
    std::string base = std::string("Game/Shop/") + slotName;
    SCOPED_TRACE(base);
    Probe* slot = ProbeAt(base);
    EXPECT_EQ(slot->target.get(), Obj(base + "/Face"));
    EXPECT_EQ(slot->items[1].get(), Obj(base + "/CookingBar/Fill"));
    EXPECT_EQ(slot->items[2].get(), Obj(base));
    EXPECT_EQ(slot->onTap[0].target.get(), Obj(base));
    EXPECT_EQ(ProbeAt(base + "/CookingBar")->target.get(), Obj(base + "/CookingBar/Fill"));
  }
}

// The prefab still says "Face" and "CookingBar/Fill" while this placement renames both. The
// prefab's own paths must find the objects by the names its file gives them, whereas the override
// keys are applied in order and see each rename made before them.
TEST_F(SceneLoaderTest, RenamingInsideAnInstanceKeepsThePrefabsReferences) {
  WritePrefab("Slot", kSlotPrefab);
  WritePrefab("Bar", kBarPrefab);
  WriteScene("Renamed", R"({"objects": [{"prefab": "Slot", "set": {
    "Face:name": "Mask", "CookingBar/Fill:name": "Level", "Mask:Probe.label": "renamed"}}]})");
  engine->loader().LoadScene("Renamed");
  SceneObject* slot = Obj("Slot");
  ASSERT_EQ(slot->GetChild(0)->name, "Mask");
  EXPECT_EQ(slot->GetComponent<Probe>()->target.get(), slot->GetChild(0));
  EXPECT_EQ(slot->GetComponent<Probe>()->items[1].get(), Obj("Slot/CookingBar/Level"));
  EXPECT_EQ(slot->GetChild(0)->GetComponent<Probe>()->label, "renamed") << "later overrides see the new name";
}

// The expected log runs parent before child, with components in the order they are attached. SlotA
// gives "slot" then "extra", its child Face gives "face0" and "a1", then comes "bar", and Manager
// is last. The label "a1" shows that overrides are applied before waking, and the target names
// show that references are too.
TEST_F(SceneLoaderTest, AwakeRunsAfterWiringInHierarchyOrder) {
  WriteGame();
  engine->loader().LoadScene("Game");
  // SlotB, Fill and Hud are inactive; Manager's Probe is disabled but wakes.
  EXPECT_EQ(AwakeLog(),
            (std::vector<std::string>{"slot:Face", "extra:Face", "face0:-", "a1:-", "bar:Fill", "manager:SlotA"}));
  // Objects loaded inactive wake when first activated. Score's Special sets neither label nor
  // target in the file, so its entry is just ":-".
  Obj("Hud")->SetActive(true);
  EXPECT_EQ(AwakeLog().back(), ":-");
}

// CheckScene reads the scene as LoadScene does but keeps nothing, so neither roots nor wake-ups
// may remain even when the scene is valid.
TEST_F(SceneLoaderTest, CheckSceneLeavesNothingAndWakesNothing) {
  WriteGame();
  engine->loader().CheckScene("Game");
  EXPECT_TRUE(engine->Roots().empty());
  EXPECT_TRUE(AwakeLog().empty());
}

TEST_F(SceneLoaderTest, InstantiatePrefabAtRunTime) {
  WriteGame();
  // WriteGame above is needed for its prefab files only. This small scene supplies an active and
  // an inactive parent to build under.
  WriteScene("Holder", R"({"objects": [{"name": "Holder"}, {"name": "Asleep", "active": false}]})");
  engine->loader().LoadScene("Holder");
  SceneObject* holder = Obj("Holder");

  // Two instances under one parent share the name "Slot", so the checks below search from the
  // returned pointers and not by path.
  SceneObject* one = engine->loader().InstantiatePrefab("Slot", holder);
  SceneObject* two = engine->loader().InstantiatePrefab("Slot", holder);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->Parent(), holder);
  EXPECT_EQ(one->name, "Slot");
  EXPECT_EQ(holder->ChildCount(), 2);
  EXPECT_TRUE(one->ActiveInHierarchy());
  EXPECT_EQ(one->GetComponent<Probe>()->target.get(), one->Find("Face"));
  EXPECT_EQ(two->GetComponent<Probe>()->target.get(), two->Find("Face"));
  EXPECT_EQ(two->GetComponent<Probe>()->items[1].get(), two->Find("CookingBar/Fill"));
  // Holder is active, so an instance has already woken, with its references filled in, by the time
  // InstantiatePrefab returns.
  EXPECT_EQ(std::count(AwakeLog().begin(), AwakeLog().end(), "slot:Face"), 2);

  // Size of the log before the next call, so that the check concerns this instance alone and not
  // the wake-ups of the Slots.
  size_t woke = AwakeLog().size();
  SceneObject* asleep = engine->loader().InstantiatePrefab("Bar", Obj("Asleep"));
  EXPECT_FALSE(asleep->ActiveInHierarchy());
  EXPECT_TRUE(asleep->ActiveSelf());
  EXPECT_EQ(AwakeLog().size(), woke) << "under an inactive parent nothing wakes";

  // A null parent makes the instance a root, placed after the existing ones.
  SceneObject* root = engine->loader().InstantiatePrefab("Bar", nullptr);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(engine->Roots().back().get(), root);
}

TEST_F(SceneLoaderTest, InstantiatePrefabFailureLeavesNothing) {
  // The bad value sits on a child, so the root object is already described as valid when the fault
  // is found. That makes a half-built tree under Holder possible, which the count at the end rules
  // out.
  WritePrefab(
      "Broken",
      R"({"root": {"name": "Broken", "children": [{"name": "In", "components": [{"type": "Probe", "count": "x"}]}]}})");
  WriteScene("Holder", R"({"objects": [{"name": "Holder"}]})");
  engine->loader().LoadScene("Holder");
  SceneObject* holder = Obj("Holder");

  try {
    engine->loader().InstantiatePrefab("Missing", holder);
    ADD_FAILURE() << "instantiated a missing prefab";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(PrefabPath("Missing") + ": no such prefab file"), std::string::npos)
        << e.what();
  }
  try {
    engine->loader().InstantiatePrefab("Broken", holder);
    ADD_FAILURE() << "instantiated a broken prefab";
  } catch (const SceneError& e) {
    std::string m = e.what();
    // The object path starts at the run-time parent, giving Holder/Broken/In, while the file named
    // is still the prefab's. The separate note about Holder tells where the instance was
    // requested, since no scene file placed it.
    EXPECT_NE(m.find(PrefabPath("Broken") + ": Holder/Broken/In: Probe.count: expected an int"), std::string::npos)
        << m;
    EXPECT_NE(m.find("made at run time under Holder"), std::string::npos) << m;
  }
  // Both failures count here: neither the missing nor the broken prefab may leave a child or an
  // extra root.
  EXPECT_EQ(holder->ChildCount(), 0);
  EXPECT_EQ(engine->Roots().size(), 1u);
}

TEST_F(SceneLoaderTest, PrefabFilesAreReadOncePerLoader) {
  WritePrefab("Bar", kBarPrefab);
  engine->loader().InstantiatePrefab("Bar", nullptr);
  // The pattern includes the quotes and is case-sensitive, so it changes the label "bar" but not
  // the name "Bar". The next call still has to give the old label, because the loader keeps the
  // prefab it read the first time.
  WritePrefab("Bar", std::regex_replace(std::string(kBarPrefab), std::regex("\"bar\""), "\"changed\""));
  EXPECT_EQ(engine->loader().InstantiatePrefab("Bar", nullptr)->GetComponent<Probe>()->label, "bar");
  // The cache belongs to the loader, so a new engine reads the changed file.
  MakeEngine();
  EXPECT_EQ(engine->loader().InstantiatePrefab("Bar", nullptr)->GetComponent<Probe>()->label, "changed");
}

TEST_F(SceneLoaderTest, LoadSceneNowReplacesSceneAndKeepsDontDestroyOnLoad) {
  WriteScene("First", R"({"objects": [{"name": "Keep"}, {"name": "Old"}]})");
  WriteScene("Second", R"({"objects": [{"name": "New", "components": [{"type": "Probe", "label": "new"}]}]})");
  WriteScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "mode": "Nope"}]}]})");
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("First", &error)) << error;
  engine->DontDestroyOnLoad(Obj("Keep"));
  // A Ref, not a raw pointer, because it is tested after the object is destroyed. It then turns
  // false, where a raw pointer would dangle.
  Ref<SceneObject> old = Obj("Old");

  ASSERT_TRUE(engine->LoadSceneNow("Second", &error)) << error;
  EXPECT_FALSE(old);
  // The kept root comes first and the new scene's root follows it.
  ASSERT_EQ(engine->Roots().size(), 2u);
  EXPECT_EQ(engine->Roots()[0]->name, "Keep");
  EXPECT_EQ(engine->Roots()[1]->name, "New");
  EXPECT_EQ(engine->ActiveSceneName(), "Second");
  // Neither root of First has a component, so the new scene's Probe is the only one that wakes.
  EXPECT_EQ(AwakeLog(), (std::vector<std::string>{"new:-"}));

  // Unlike LoadScene on the loader, this call reports failure by returning false and filling in
  // the string. The checks below show that the old roots and scene name survive, so the new scene
  // must be proven good before the old one is torn down.
  EXPECT_FALSE(engine->LoadSceneNow("Broken", &error));
  EXPECT_NE(error.find(ScenePath("Broken") + ": X: Probe.mode: unknown value \"Nope\""), std::string::npos) << error;
  EXPECT_EQ(engine->ActiveSceneName(), "Second");
  ASSERT_EQ(engine->Roots().size(), 2u) << "a scene that does not load leaves the current one alone";
  EXPECT_EQ(engine->Roots()[1]->name, "New");
}

// One case per family of mistakes. In `expect`, {scene} is the scene file's
// path and {prefab:X} prefab X's; every piece must appear in the message.
struct ErrorCase {
  // Also becomes the test's name once characters other than letters and digits are replaced, so it
  // must stay unique after that replacement.
  const char* family;
  std::map<std::string, std::string> prefabs;
  // Not owned: the text has to live as long as the test cases do, which holds for literals and for
  // static strings.
  const char* scene;
  std::vector<std::string> expect;
};

// Objects used by the value cases: A holds the component under test, B is
// its child, C is a plain root.
std::string WithProbe(const std::string& fields) {
  // The fields are placed right after "type", so passing "count": 1.5 as text gives {"type":
  // "Probe", "count": 1.5}. The argument needs no leading comma.
  return R"({"objects": [{"name": "A", "components": [{"type": "Probe", )" + fields +
         R"(}], "children": [{"name": "B"}]}, {"name": "C"}]})";
}

// Face has exactly one Probe, which the override cases rely on: "Probe#2" must fail with "the
// object has 1 Probe component".
const char* const kFacePrefab =
    R"({"root": {"name": "P", "children": [{"name": "Face", "components": [{"type": "Probe"}]}]}})";

std::vector<ErrorCase> ErrorCases() {
  // Static because the cases keep only c_str() pointers into these strings, and the tests use them
  // long after this function returns. Cases refer to the entries by index, so adding one in the
  // middle shifts all that follow; add at the end instead.
  static const std::string probe[] = {
      WithProbe(R"("cuont": 1)"),
      WithProbe(R"("tint": "red")"),
      WithProbe(R"("count": 1.5)"),
      WithProbe(R"("count": 3000000000)"),
      WithProbe(R"("mode": "Mixd")"),
      WithProbe(R"("mode": 3)"),
      WithProbe(R"("target": "B/../../Tray")"),
      WithProbe(R"("target": "/Nope/X")"),
      WithProbe(R"("peer": "/C")"),
      WithProbe(R"("sprite": "donut/rwa")"),
      WithProbe(R"("clip": "tapp")"),
      WithProbe(R"("onTap": [{"target": ".", "component": "Gameplay", "method": "OnPlay"}])"),
      WithProbe(R"("onTap": [{"target": ".", "component": "Probe", "method": "OnPlya"}])"),
      WithProbe(R"("onTap": [{"target": ".", "component": "Probe", "method": "SetCount", "arg": "seven"}])"),
      WithProbe(R"("onTap": [{"target": "/C", "component": "Probe", "method": "OnPlay"}])"),
      WithProbe(R"("items": ["B", 4])"),
      WithProbe(R"("onTap": [{"target": "B", "component": "SceneObject", "method": "SetActive"}])"),
  };
  // Lines and columns count from 1: in the duplicate-key case, column 28 is the opening quote of
  // the second "name". The file named is the one that holds the mistake, so the cycle is reported
  // in Loop2, which asks for Loop1 again. The object path runs from the scene root throughout, and
  // for nested prefabs the placements follow from the innermost outwards. The value cases sit on
  // edges: 3000000000 is above the int32_t maximum of 2147483647, and B/../../Tray climbs back to
  // A and then one step too far.
  return {
      {"json syntax",
       {},
       "{\n \"objects\": [\n  {\"name\": 5 5}\n]}",
       {"{scene}: line 3, column 14: expected ',' or '}' in object"}},
      {"duplicate key",
       {},
       R"({"objects": [{"name": "A", "name": "B"}]})",
       {"{scene}: line 1, column 28: duplicate key \"name\""}},
      {"missing name",
       {},
       R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
       {"{scene}: A/<child 0>: the object has no \"name\""}},
      {"unknown object key",
       {},
       R"({"objects": [{"name": "A", "positon": [1, 2]}]})",
       {"{scene}: A: unknown key \"positon\" (did you mean position"}},
      {"bad position",
       {},
       R"({"objects": [{"name": "A", "position": [1]}]})",
       {"{scene}: A: position: expected [x, y] or [x, y, z], got an array of 1"}},
      {"unknown type",
       {},
       R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})",
       {"{scene}: A: components[0]: unknown component type \"Prob\" (did you mean Probe"}},
      {"abstract type",
       {},
       R"({"objects": [{"name": "A", "components": [{"type": "Shape"}]}]})",
       {"{scene}: A: components[0]: component type Shape is abstract"}},
      {"unknown field",
       {},
       probe[0].c_str(),
       {"{scene}: A: Probe.cuont: type Probe has no field \"cuont\" (did you mean count"}},
      {"wrong kind", {}, probe[1].c_str(), {"{scene}: A: Probe.tint: expected a colour", "got the string \"red\""}},
      {"fractional int",
       {},
       probe[2].c_str(),
       {"{scene}: A: Probe.count: expected an int, got the fractional number 1.5"}},
      {"int range", {}, probe[3].c_str(), {"{scene}: A: Probe.count: int 3000000000 is out of range"}},
      {"enum name",
       {},
       probe[4].c_str(),
       {"{scene}: A: Probe.mode: unknown value \"Mixd\" (valid: Prefabs, Sprites, Mixed)"}},
      {"enum number", {}, probe[5].c_str(), {"{scene}: A: Probe.mode: 3 is not a declared value"}},
      {"path nowhere",
       {},
       probe[6].c_str(),
       {"{scene}: A: Probe.target: no object at path \"B/../../Tray\": \"..\" leads above the scene root A"}},
      {"absolute path nowhere",
       {},
       probe[7].c_str(),
       {"{scene}: A: Probe.target: no object at path \"/Nope/X\": the scene has no root object \"Nope\""}},
      {"missing component", {}, probe[8].c_str(), {"{scene}: A: Probe.peer: C has no Probe component"}},
      {"unknown sprite",
       {},
       probe[9].c_str(),
       {"{scene}: A: Probe.sprite: unknown sprite \"donut/rwa\" (did you mean donut/raw?)"}},
      {"unknown clip", {}, probe[10].c_str(), {"{scene}: A: Probe.clip: unknown audio clip \"tapp\""}},
      {"listener component",
       {},
       probe[11].c_str(),
       {"{scene}: A: Probe.onTap[0]: unknown component type \"Gameplay\""}},
      {"listener method",
       {},
       probe[12].c_str(),
       {"{scene}: A: Probe.onTap[0]: type Probe has no method \"OnPlya\" (did you mean OnPlay"}},
      {"listener argument",
       {},
       probe[13].c_str(),
       {"{scene}: A: Probe.onTap[0]: Probe.SetCount argument: expected an int, got the string \"seven\""}},
      {"listener target component",
       {},
       probe[14].c_str(),
       {"{scene}: A: Probe.onTap[0]: listener target C has no Probe component"}},
      {"array element",
       {},
       probe[15].c_str(),
       {"{scene}: A: Probe.items[1]: expected a path to an object (or null), got the number 4"}},
      {"SetActive argument",
       {},
       probe[16].c_str(),
       {"{scene}: A: Probe.onTap[0]: SceneObject.SetActive takes a bool \"arg\""}},
      {"unknown prefab",
       {},
       R"({"objects": [{"name": "G", "children": [{"prefab": "Nope", "name": "Site"}]}]})",
       {"{scene}: G/Site: prefab: unknown prefab \"Nope\" (no file {prefab:Nope})"}},
      {"prefab cycle",
       {{"Loop1", R"({"root": {"name": "L1", "children": [{"prefab": "Loop2"}]}})"},
        {"Loop2", R"({"root": {"name": "L2", "children": [{"prefab": "Loop1"}]}})"}},
       R"({"objects": [{"prefab": "Loop1"}]})",
       {"{prefab:Loop2}: L1/L2/L1: prefab: prefab \"Loop1\" contains itself: Loop1 > Loop2 > Loop1"}},
      {"value inside a prefab",
       {{"P",
         R"({"root": {"name": "P", "children": [{"name": "Face", "components": [{"type": "Probe", "tint": "red"}]}]}})"}},
       R"({"objects": [{"name": "Game", "children": [{"prefab": "P", "name": "Site"}]}]})",
       {"{prefab:P}: Game/Site/Face: Probe.tint: expected a colour",
        "(in the instance Game/Site of prefab P placed in {scene})"}},
      {"syntax inside a prefab",
       {{"P", R"({"root": {"name": "P",}})"}, {"Q", "{\"root\": \n[}"}},
       R"({"objects": [{"prefab": "P", "children": [{"prefab": "Q", "name": "Inner"}]}]})",
       {"{prefab:Q}: line 2, column 2: unexpected character '}'",
        "(in the instance P/Inner of prefab Q placed in {scene})"}},
      {"nested prefab problem",
       {{"Outer", R"({"root": {"name": "Outer", "children": [{"prefab": "P", "name": "Inner"}]}})"},
        {"P",
         R"({"root": {"name": "P", "children": [{"name": "Face", "components": [{"type": "Probe", "count": true}]}]}})"}},
       R"({"objects": [{"name": "Game", "children": [{"prefab": "Outer", "name": "Site"}]}]})",
       {"{prefab:P}: Game/Site/Inner/Face: Probe.count: expected an int, got true",
        "(in the instance Game/Site/Inner of prefab P placed in {prefab:Outer}; in the instance Game/Site of prefab "
        "Outer placed in {scene})"}},
      {"malformed override",
       {{"P", kFacePrefab}},
       R"({"objects": [{"prefab": "P", "name": "Site", "set": {"FaceProbe.tint": 1}}]})",
       {"{scene}: Site: set \"FaceProbe.tint\": malformed override key"}},
      {"override child",
       {{"P", kFacePrefab}},
       R"({"objects": [{"prefab": "P", "name": "Site", "set": {"Fcae:Probe.tint": "#ff0000"}}]})",
       {"{scene}: Site: set \"Fcae:Probe.tint\": no object \"Fcae\" below the instance: Site has no child \"Fcae\""}},
      {"override component",
       {{"P", kFacePrefab}},
       R"({"objects": [{"prefab": "P", "name": "Site", "set": {"Face:Probe#2.label": "x"}}]})",
       {"{scene}: Site/Face: set \"Face:Probe#2.label\": the object has 1 Probe component, so there is no #2"}},
      {"override field",
       {{"P", kFacePrefab}},
       R"({"objects": [{"prefab": "P", "name": "Site", "set": {"Face:Probe.cnt": 1}}]})",
       {"{scene}: Site/Face: set \"Face:Probe.cnt\": type Probe has no field \"cnt\" (did you mean count"}},
      {"override value",
       {{"P", kFacePrefab}},
       R"({"objects": [{"prefab": "P", "name": "Site", "set": {"Face:Probe.count": "x"}}]})",
       {"{scene}: Site/Face: Probe.count: expected an int, got the string \"x\""}},
      {"override path value",
       {{"P", kFacePrefab}},
       R"({"objects": [{"prefab": "P", "name": "Site", "set": {"Face:Probe.target": "/Site/Nope"}}]})",
       {"{scene}: Site/Face: Probe.target: no object at path \"/Site/Nope\": Site has no child \"Nope\""}},
      {"prefab path above its root",
       {{"P", R"({"root": {"name": "P", "components": [{"type": "Probe", "target": "../Sibling"}]}})"}},
       R"({"objects": [{"name": "G", "children": [{"prefab": "P"}, {"name": "Sibling"}]}]})",
       {"{prefab:P}: G/P: Probe.target: no object at path \"../Sibling\": \"..\" leads above the prefab's root"}},
  };
}

// Combines the fixture's helpers with a table entry as parameter, so a case gets its own
// directory, engine and test name.
class SceneLoaderErrorTest : public SceneLoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SceneLoaderErrorTest, MessageNamesFileObjectAndField) {
  const ErrorCase& c = GetParam();
  for (const auto& [name, text] : c.prefabs) WritePrefab(name, text);
  WriteScene("Bad", c.scene);
  std::string message = LoadError("Bad");
  // Taken by value because the placeholders in it are replaced below, while the table entry has to
  // stay unchanged.
  for (std::string want : c.expect) {
    want = std::regex_replace(want, std::regex("\\{scene\\}"), ScenePath("Bad"));
    for (const auto& [name, text] : c.prefabs)
      want = std::regex_replace(want, std::regex("\\{prefab:" + name + "\\}"), PrefabPath(name));
    // This prefab is missing by design, so it isn't in the case's map and the loop above can't
    // fill in its path.
    want = std::regex_replace(want, std::regex("\\{prefab:Nope\\}"), PrefabPath("Nope"));
    // Looks for the pieces separately, so a case can check the start and the end of a message
    // without fixing the wording between them.
    EXPECT_NE(message.find(want), std::string::npos) << "want: " << want << "\ngot:  " << message;
  }
  EXPECT_TRUE(engine->Roots().empty()) << "a failed load leaves nothing behind";
  EXPECT_TRUE(AwakeLog().empty());

  try {
    // Uses the same loader again after it has failed once. The text must match exactly, so an
    // earlier failed read must not change what is reported.
    engine->loader().CheckScene("Bad");
    ADD_FAILURE() << "CheckScene accepted what LoadScene refused";
  } catch (const SceneError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  EXPECT_TRUE(engine->Roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Families, SceneLoaderErrorTest, ::testing::ValuesIn(ErrorCases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           std::string n = info.param.family;
                           // Test names may not contain spaces, so "json syntax" becomes
                           // "json_syntax". The cast is needed because isalnum is undefined for
                           // negative char values.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(SceneLoaderTest, MissingSceneFileIsAnError) {
  std::string message = LoadError("Nowhere");
  // Compares the whole message, where the table cases look for parts of it.
  EXPECT_EQ(message, ScenePath("Nowhere") + ": no such scene file (or it cannot be read)");
}

// Variants of a valid text: cut short at many points, and each literal in
// turn swapped for a value of another kind.
std::vector<std::string> Mutations(const std::string& text) {
  std::vector<std::string> out;
  // Starts at 0, so the first variant is an empty file, and then keeps 7 more characters each
  // time. The step is a compromise between coverage and the number of loads.
  for (size_t cut = 0; cut < text.size(); cut += 7) out.push_back(text.substr(0, cut));
  // Strings are the first alternative, so digits or brackets inside quotes are consumed with the
  // string and not matched on their own. Keys are strings as well and get swapped like values.
  std::regex literal(R"("(?:[^"\\]|\\.)*"|-?[0-9]+(?:\.[0-9]+)?|true|false|null|\[|\{)");
  const char* swaps[] = {"7", "-1.5", "\"x\"", "null", "[]", "{}", "[1, 2, 3, 4, 5]", "\"../..\"", "true"};
  size_t i = 0;
  // i advances with each match, openers included, so neighbouring literals get different
  // replacements. With nine swaps, match 3 gets null and match 12 gets null again.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it, ++i) {
    const std::smatch& m = *it;
    bool opener = m.str() == "[" || m.str() == "{";
    std::string swap = swaps[i % std::size(swaps)];
    size_t len = opener ? 1 : static_cast<size_t>(m.length());
    // An opener is swapped for its own empty form or a literal, keeping the rest.
    if (opener) swap = m.str() == "[" ? "{" : "[";
    // Text before the match, the replacement, then the text after it. If the 3 in "count": 3 is
    // replaced by null, the result is "count": null and all else stays the same.
    out.push_back(text.substr(0, static_cast<size_t>(m.position())) + swap +
                  text.substr(static_cast<size_t>(m.position()) + len));
  }
  return out;
}

TEST_F(SceneLoaderTest, MutatedFilesLoadOrFailCleanly) {
  int loaded = 0, refused = 0;
  auto attempt = [&](const std::string& what) {
    // A new engine per attempt, since a cached prefab would hide the damaged file and leftover
    // roots would upset the check for an empty scene.
    MakeEngine();
    try {
      std::vector<SceneObject*> roots = engine->loader().LoadScene("Game");
      ++loaded;
      // A variant that loads is also torn down, so destroying an oddly shaped but accepted tree is
      // exercised too.
      for (SceneObject* r : roots) engine->DestroyImmediately(r);
    } catch (const SceneError& e) {
      ++refused;
      // A refusal has to name a file below the temporary directory and leave no roots. Only
      // SceneError counts as refusal; an exception of another type escapes the lambda and fails
      // the test.
      EXPECT_NE(std::string(e.what()).find(root_.string()), std::string::npos) << what << ": " << e.what();
      EXPECT_TRUE(engine->Roots().empty()) << what << ": " << e.what();
    }
  };
  const std::pair<std::string, std::string> files[] = {{"Game.scene.json", kGameScene},
                                                       {"prefabs/Slot.prefab.json", kSlotPrefab},
                                                       {"prefabs/Bar.prefab.json", kBarPrefab}};
  for (const auto& [file, text] : files) {
    std::vector<std::string> variants = Mutations(text);
    for (size_t v = 0; v < variants.size(); ++v) {
      // Restores all three files before one is overwritten, so a variant is tested against two
      // intact files and damage from the previous round is gone.
      WriteGame();
      Write(file, variants[v]);
      attempt(file + " variant " + std::to_string(v));
    }
  }
  // Guards against a sweep that proves nothing: both outcomes have to occur at least once.
  EXPECT_GT(refused, 0);
  EXPECT_GT(loaded, 0) << "some swaps keep the files valid (a label that reads \"x\")";
}

}  // namespace
}  // namespace snack
