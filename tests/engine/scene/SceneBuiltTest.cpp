/*
 * Checks the hook that lets a component refuse a scene after it has been built. Each test writes
 * scene and prefab JSON into a temporary asset folder, loads it through the engine's loader, and
 * looks at the component or at the error. NeedsChild is the probe: it looks for a named child in
 * OnSceneBuilt and records whether Awake had already run. A refusal must reach the caller with its
 * full location and leave no objects in the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// Looks up a child by name once the scene is built, as the shift controller
// does with the children of its kitchen places; the load refuses a scene
// that lacks it.
class NeedsChild : public Component {
 public:
  std::string child;
  Ref<SceneObject> holder;  // whose child; its own object when not set
  Ref<SceneObject> found;
  bool wokeBeforeCheck = false;
  bool awake = false;
  int checks = 0;

  // Scene files can set only these two fields; the others are results for the tests to read.
  static void Describe(TypeBuilder<NeedsChild>& b) {
    b.Base<Component>();
    b.Field("child", &NeedsChild::child);
    b.Field("holder", &NeedsChild::holder);
  }

  // An empty string accepts the scene. Any other text becomes the last part of the load error.
  std::string OnSceneBuilt() override {
    ++checks;
    wokeBeforeCheck = awake;
    SceneObject* parent = holder ? holder.get() : &Owner();
    found = parent->Find(child);
    return found ? std::string() : parent->Path() + " has no child \"" + child + "\"";
  }
  void Awake() override { awake = true; }
};

class SceneBuiltTest : public ::testing::Test {
 protected:
  SceneBuiltTest() {
    // An ofstream does not create missing folders, so they must exist before Write is called.
    std::filesystem::create_directories(dir_.path() / "assets" / "scenes" / "prefabs");
    engine = std::make_unique<Engine>(test::TestConfig(dir_.path() / "data", dir_.path() / "assets"));
    engine->registry.Register<NeedsChild>("NeedsChild");
  }
  void Write(const std::string& rel, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load reads it.
    std::ofstream(dir_.path() / "assets" / "scenes" / rel, std::ios::binary) << text;
  }
  std::string Scene() { return engine->loader().ScenePath("Shop").string(); }
  std::string Prefab(const std::string& name) { return engine->loader().PrefabPath(name).string(); }

  // Declared before the engine, so it is destroyed after it and the folder outlives the engine
  // using it.
  test::TempDir dir_;
  std::unique_ptr<Engine> engine;
};

TEST_F(SceneBuiltTest, AComponentResolvesWhatItNeedsOnceEveryFieldIsWrittenAndBeforeAnythingWakes) {
  // The holder comes later in the file than the component that needs its child.
  Write("Shop.scene.json", R"({"objects": [{"name": "Shop", "children": [
    {"name": "Controller", "components": [{"type": "NeedsChild", "child": "Tick", "holder": "../Fryer"}]},
    {"name": "Fryer", "children": [{"name": "Tick"}]}]}]})");
  std::vector<SceneObject*> roots = engine->loader().LoadScene("Shop");
  auto* c = roots.at(0)->Find("Controller")->GetComponent<NeedsChild>();
  EXPECT_EQ(c->checks, 1);
  EXPECT_FALSE(c->wokeBeforeCheck);
  EXPECT_TRUE(c->awake);
  EXPECT_EQ(c->found.get(), roots[0]->Find("Fryer/Tick"));
}

TEST_F(SceneBuiltTest, AMissingChildIsALoadErrorNamingTheFileTheObjectAndTheChild) {
  Write("prefabs/Kitchen.prefab.json", R"({"root": {"name": "Kitchen", "children": [
    {"name": "Fryer", "components": [{"type": "NeedsChild", "child": "Tick"}]}]}})");
  Write("Shop.scene.json", R"({"objects": [{"name": "Shop", "children": [{"prefab": "Kitchen"}]}]})");
  std::string message;
  try {
    engine->loader().LoadScene("Shop");
    ADD_FAILURE() << "a scene that lacks a child the game needs loaded";
  } catch (const SceneError& e) {
    message = e.what();
  }
  // The error names the prefab's own file, then the object's path in the scene, then the component
  // type, then the text the component returned.
  EXPECT_NE(
      message.find(Prefab("Kitchen") + ": Shop/Kitchen/Fryer: NeedsChild: Shop/Kitchen/Fryer has no child \"Tick\""),
      std::string::npos)
      << message;
  EXPECT_NE(message.find("(in the instance Shop/Kitchen of prefab Kitchen placed in " + Scene() + ")"),
            std::string::npos)
      << message;
  EXPECT_TRUE(engine->Roots().empty()) << "a failed load leaves nothing behind";

  EXPECT_THROW(engine->loader().CheckScene("Shop"), SceneError) << "the scene check asks the components too";
  std::string error;
  // This entry point reports failure through its result and `error` instead of throwing, with the
  // same message.
  EXPECT_FALSE(engine->LoadSceneNow("Shop", &error));
  EXPECT_EQ(error, message);
}

TEST_F(SceneBuiltTest, APrefabMadeAtRunTimeIsCheckedToo) {
  Write("prefabs/Fryer.prefab.json", R"({"root": {"name": "Fryer",
    "components": [{"type": "NeedsChild", "child": "Tick"}], "children": [{"name": "Tock"}]}})");
  // The prefab has a child, but it is Tock and not Tick, so the check fails without any scene file
  // being involved.
  EXPECT_THROW(engine->loader().InstantiatePrefab("Fryer", nullptr), SceneError);
  EXPECT_TRUE(engine->Roots().empty());
}

}  // namespace
}  // namespace snack
