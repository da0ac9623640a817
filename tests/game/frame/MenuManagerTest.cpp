#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/AudioSource.h"
#include "game/frame/DummyScene.h"
#include "game/frame/FrameTestKit.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"

namespace snack {
namespace {

using GS = GameManager::GameState;
using Mode = MenuManager::Mode;

// A screen that counts how often an instance of it was created.
class CountingScreen : public BaseMenu {
 public:
  // Held in the engine's local storage and not in a static, so each test's own engine starts from
  // zero.
  struct Counts {
    std::map<GS, int> created;
  };
  static void Describe(TypeBuilder<CountingScreen>& b) { b.Base<BaseMenu>(); }
  // Reads state while waking, so state has to be set before the object first becomes active.
  // Hidden templates do not wake and are not counted, while copies made from them are.
  void Awake() override { ++engine().Local<Counts>().created[state]; }
};

// A canvas with the "Root" object, inactive screen templates and a menu
// stack over them, built in code.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override { e->registry.Register<CountingScreen>("CountingScreen"); }

  void Build(Mode mode,
             std::vector<GS> states = {GS::MainMenuScene, GS::SelectionScene, GS::GamePlayScene, GS::BurgerScene}) {
    SceneObject* canvas = e->CreateObject("Canvas");
    root = e->CreateObject("Root", canvas);
    root->tag = "Root";
    SceneObject* templates = e->CreateObject("Templates");
    SceneObject* holder = e->CreateObject("Menus");
    holder->SetActive(false);
    menus = holder->AddComponent<MenuManager>();
    menus->mode = mode;
    for (GS s : states) {
      SceneObject* t = e->CreateObject("Screen" + GameManager::GameStateName(s), templates);
      t->SetActive(false);
      BaseMenu* screen = t->AddComponent<CountingScreen>();
      screen->state = s;
      menus->menus.emplace_back(screen);
      templateOf[s] = t;
    }
    SceneObject* exit = e->CreateObject("Exit", templates);
    exit->SetActive(false);
    auto* dummy = exit->AddComponent<DummyScene>();
    dummy->state = GS::ExitPanel;
    dummy->isPopup = true;
    menus->menus.emplace_back(dummy);
    templateOf[GS::ExitPanel] = exit;
    holder->SetActive(true);
  }

  std::vector<GS> Stack() const { return menus->navigationStack; }
  // The map gives 0 for a state that was never created, so tests can ask about any state.
  int Created(GS s) { return e->Local<CountingScreen::Counts>().created[s]; }
  BaseMenu* Live(GS s) const { return menus->LiveMenu(s); }

  test::GameEngine e;
  MenuManager* menus = nullptr;
  SceneObject* root = nullptr;
  // In Objects mode these are the very screens that get shown; in Prefabs mode they stay hidden
  // and are copied.
  std::map<GS, SceneObject*> templateOf;
};

TEST_F(Menus, AnEmptyStackStartsWithTheInitialState) {
  GameManager* gm = e->CreateObject("GM")->AddComponent<GameManager>();
  gm->initialState = GS::SelectionScene;
  Build(Mode::Prefabs);
  EXPECT_EQ(Stack(), std::vector<GS>{GS::SelectionScene});
  EXPECT_EQ(gm->Stack_Peek, GS::SelectionScene);
  BaseMenu* shown = Live(GS::SelectionScene);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Owner().Parent(), root);
  EXPECT_TRUE(shown->Owner().ActiveInHierarchy());
  EXPECT_EQ(shown->Owner().localScale, Vec3(1, 1, 1));
  EXPECT_FALSE(templateOf[GS::SelectionScene]->ActiveSelf()) << "the template stays hidden";
  // Just the initial state's screen is made; the main menu is not created first and then covered.
  EXPECT_EQ(Created(GS::MainMenuScene), 0);
}

TEST_F(Menus, PrefabsModeMakesAFreshScreenOnEveryShow) {
  Build(Mode::Prefabs);
  // A Ref turns false once its object is destroyed, which is what the checks after the frame rely
  // on. A plain pointer would dangle there.
  Ref<BaseMenu> firstMain = Live(GS::MainMenuScene);
  menus->PushMenu(GS::SelectionScene);
  e.Frames(1);
  EXPECT_FALSE(firstMain) << "the covered screen is destroyed";
  EXPECT_EQ(Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene}));
  EXPECT_EQ(GameManager::Instance(*e)->Stack_Peek, GS::SelectionScene);

  Ref<BaseMenu> selection = Live(GS::SelectionScene);
  menus->PopMenu();
  e.Frames(1);
  EXPECT_FALSE(selection);
  EXPECT_EQ(Stack(), std::vector<GS>{GS::MainMenuScene});
  EXPECT_EQ(GameManager::Instance(*e)->Stack_Peek, GS::MainMenuScene);
  ASSERT_NE(Live(GS::MainMenuScene), nullptr);
  // One copy at the start and a second when the pop uncovered the main menu again.
  EXPECT_EQ(Created(GS::MainMenuScene), 2);
}

TEST_F(Menus, ObjectsModeShowsAndHidesTheScreensThemselves) {
  Build(Mode::Objects);
  SceneObject* main = templateOf[GS::MainMenuScene];
  EXPECT_TRUE(main->ActiveSelf());
  menus->PushMenu(GS::SelectionScene);
  // Hiding is immediate in this mode, with no frame needed in between.
  EXPECT_FALSE(main->ActiveSelf());
  EXPECT_TRUE(templateOf[GS::SelectionScene]->ActiveSelf());
  menus->PopMenu();
  e.Frames(1);
  EXPECT_TRUE(main->ActiveSelf());
  EXPECT_FALSE(templateOf[GS::SelectionScene]->ActiveSelf());
  EXPECT_EQ(Created(GS::MainMenuScene), 1) << "the same object, woken once";
  // Nothing is copied in this mode, so nothing is placed under Root.
  EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(Menus, APopupLeavesTheScreenBelowAliveAndUntouched) {
  Build(Mode::Prefabs);
  // A plain pointer is enough here because this screen must survive; the comparisons below would
  // fail if it were replaced by a new copy.
  BaseMenu* main = Live(GS::MainMenuScene);
  menus->PushMenu(GS::ExitPanel);
  e.Frames(1);
  EXPECT_EQ(Live(GS::MainMenuScene), main);
  EXPECT_TRUE(main->Owner().ActiveInHierarchy());
  Ref<BaseMenu> popup = Live(GS::ExitPanel);
  ASSERT_TRUE(popup);
  menus->PopMenu();
  e.Frames(1);
  EXPECT_FALSE(popup);
  EXPECT_EQ(Live(GS::MainMenuScene), main) << "not recreated";
  EXPECT_EQ(Created(GS::MainMenuScene), 1);
}

TEST_F(Menus, UnwindingToTheMainMenuLeavesOnlyAFreshMainMenu) {
  Build(Mode::Prefabs);
  menus->PushMenu(GS::SelectionScene);
  menus->PushMenu(GS::GamePlayScene);
  // The stack is now main, selection, gameplay, selection: one state may be on it twice. Each push
  // destroyed the screen it covered, so one child is left under Root.
  menus->PushMenu(GS::SelectionScene);
  e.Frames(1);
  EXPECT_EQ(root->ChildCount(), 1) << "covered screens were destroyed when covered";
  Ref<BaseMenu> top = Live(GS::SelectionScene);
  menus->PopMenuToState(GS::MainMenuScene);
  e.Frames(1);
  EXPECT_FALSE(top);
  EXPECT_EQ(Stack(), std::vector<GS>{GS::MainMenuScene});
  // One copy from the start and one after unwinding. The selection and gameplay screens in between
  // are dropped without being shown again.
  EXPECT_EQ(Created(GS::MainMenuScene), 2);
  EXPECT_EQ(root->ChildCount(), 1);
  EXPECT_EQ(GameManager::Instance(*e)->Stack_Peek, GS::MainMenuScene);
}

TEST_F(Menus, CallerErrorsAreLoggedAndChangeNothing) {
  Build(Mode::Prefabs, {GS::MainMenuScene});
  // Build was given the main menu alone, so this state has no screen and the push is refused with
  // the stack as it was.
  menus->PushMenu(GS::BurgerScene);
  EXPECT_EQ(Stack(), std::vector<GS>{GS::MainMenuScene});
  EXPECT_EQ(e.LogCount(LogLevel::Error, "no screen for state BurgerScene"), 1);
  // Popping the last screen logs an error too, but the stack does end up empty.
  menus->PopMenu();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(e.LogCount(LogLevel::Error, "popped the last screen"), 1);
  EXPECT_EQ(menus->GetMenuForState(GS::SelectionScene), nullptr);
}

TEST_F(Menus, TwoScreensOfOneStateAreASceneError) {
  SceneObject* holder = e->CreateObject("Menus");
  holder->SetActive(false);
  auto* m = holder->AddComponent<MenuManager>();
  m->mode = Mode::Objects;
  // Neither screen is given a state, so both keep the default, MainMenuScene. The first in the
  // list serves the state and the error names the object of the second.
  auto* a = e->CreateObject("A")->AddComponent<CountingScreen>();
  auto* b = e->CreateObject("B")->AddComponent<CountingScreen>();
  m->menus = {Ref<BaseMenu>(a), Ref<BaseMenu>(b)};
  holder->SetActive(true);
  EXPECT_EQ(m->GetMenuForState(GS::MainMenuScene), a);
  EXPECT_EQ(e.LogCount(LogLevel::Error, "two screens are registered for state MainMenuScene (B)"), 1);
}

TEST_F(Menus, BackOnTheOnlyScreenAsksToLeaveAndNoComesBack) {
  SceneObject* sm = e->CreateObject("Sound");
  sm->AddComponent<AudioSource>();
  auto* sound = sm->AddComponent<SoundManager>();
  // OnNo plays the click, and this gives it a clip that the sound log can show.
  sound->Buttons = {AudioClip{&e->assets.AddClip("click")}};
  Build(Mode::Prefabs);
  e.Frames(1);
  BaseMenu* main = Live(GS::MainMenuScene);
  // Push only queues the key; the next frame handles it.
  e->input.Push(test::BackKeyEvent());
  e.Frames(1);
  EXPECT_EQ(Stack(), (std::vector<GS>{GS::MainMenuScene, GS::ExitPanel}));
  EXPECT_EQ(Live(GS::MainMenuScene), main);

  auto* exit = dynamic_cast<DummyScene*>(Live(GS::ExitPanel));
  ASSERT_NE(exit, nullptr);
  // Empties the log so that the single entry expected below can come only from the answer.
  e->ClearSoundLog();
  exit->OnNo();
  e.Frames(1);
  EXPECT_EQ(Stack(), std::vector<GS>{GS::MainMenuScene});
  ASSERT_EQ(e->SoundLog().size(), 1u);
  EXPECT_EQ(e->SoundLog()[0].clip, "click");
  EXPECT_EQ(Live(GS::MainMenuScene), main);
}

// Starts from main, selection and the exit popup. The first key removes the popup and the second
// removes the selection screen, one entry per key.
TEST_F(Menus, BackWithMoreScreensPops) {
  Build(Mode::Prefabs);
  menus->PushMenu(GS::SelectionScene);
  menus->PushMenu(GS::ExitPanel);
  e.Frames(1);
  e->input.Push(test::BackKeyEvent());
  e.Frames(1);
  EXPECT_EQ(Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene}));
  e->input.Push(test::BackKeyEvent());
  e.Frames(1);
  EXPECT_EQ(Stack(), std::vector<GS>{GS::MainMenuScene});
}

TEST_F(Menus, TheExitConfirmationOnlyNotesTheBackKey) {
  Build(Mode::Prefabs);
  menus->PushMenu(GS::ExitPanel);
  // Calls the screen's own handler directly, past the key queue. It writes a log line and leaves
  // the popup on the stack.
  Live(GS::ExitPanel)->OnBackBtnPress();
  EXPECT_EQ(Stack(), (std::vector<GS>{GS::MainMenuScene, GS::ExitPanel}));
  EXPECT_EQ(e.LogCount(LogLevel::Info, "Custom Back Button Implementation"), 1);
}

TEST_F(Menus, YesOnTheExitConfirmationWritesTheStoreAndQuits) {
  Build(Mode::Prefabs);
  menus->PushMenu(GS::ExitPanel);
  e->prefs.SetInt("TotalCoins", 77);
  dynamic_cast<DummyScene*>(Live(GS::ExitPanel))->OnYes();
  // Answering only asks for the quit and the write. The write itself happens in FlushIfRequested,
  // which the test calls in place of the frame's end.
  EXPECT_TRUE(e->QuitRequested());
  EXPECT_TRUE(e->prefs.FlushRequested());
  // The end of the frame the answer came in.
  EXPECT_TRUE(e->prefs.FlushIfRequested());
  EXPECT_FALSE(e->prefs.Dirty());
  // A second store on the same file reads what is on disk, so the 77 cannot come from the first
  // store's memory.
  PrefStore disk(e->prefs.File(), e->log);
  disk.Load();
  EXPECT_EQ(disk.GetInt("TotalCoins"), 77);
}

// The same small scene under two names, loaded from files, so stacks can be
// saved and taken back across loads.
class SavedStacks : public ::testing::Test {
 protected:
  // Writes both scene files before the engine is made. "Menus" comes before "Screens" in them, so
  // its paths point to objects further down in the file and can only be resolved once those exist.
  SavedStacks() {
    std::filesystem::create_directories(assets.path() / "scenes");
    for (const char* name : {"Alpha", "Beta"}) {
      std::ofstream(assets.path() / "scenes" / (std::string(name) + ".scene.json")) << R"({"objects": [
        {"name": "Canvas", "children": [{"name": "Root", "tag": "Root"}]},
        {"name": "Menus", "components": [{"type": "MenuManager", "mode": "Prefabs",
          "menus": ["/Screens/Main", "/Screens/Selection", "/Screens/Shop"]}]},
        {"name": "Screens", "children": [
          {"name": "Main", "active": false, "components": [{"type": "BaseMenu", "state": "MainMenuScene"}]},
          {"name": "Selection", "active": false, "components": [{"type": "BaseMenu", "state": "SelectionScene"}]},
          {"name": "Shop", "active": false, "components": [{"type": "BaseMenu", "state": "GamePlayScene"}]}]}
      ]})";
    }
    engine = std::make_unique<Engine>(test::TestConfig(data.path(), assets.path()));
    // The files name their components by type, so the types must be registered before the first
    // load.
    RegisterGameTypes(engine->registry);
  }
  void Load(const char* name) {
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow(name, &error)) << error;
  }
  // Looked up anew on each call, because a load replaces the scene's manager and a kept pointer
  // would dangle.
  MenuManager* Menus() { return MenuManager::Instance(*engine); }
  std::vector<GS> Stack() { return Menus()->navigationStack; }

  test::TempDir assets;
  test::TempDir data;
  // Declared after the two folders, so it is destroyed before them and its files are still there
  // while it shuts down.
  std::unique_ptr<Engine> engine;
};

TEST_F(SavedStacks, EachSceneGetsItsOwnStackBackWhenReloaded) {
  Load("Alpha");
  Menus()->PushMenu(GS::SelectionScene);
  // Leaving Alpha stores its stack of main and selection under the scene's name. The GameManager
  // that holds the saved stacks is not in the files; the lookup makes one that lives across loads.
  Load("Beta");
  EXPECT_EQ(Stack(), std::vector<GS>{GS::MainMenuScene}) << "a new scene name starts fresh";
  Menus()->PushMenu(GS::GamePlayScene);

  Load("Alpha");
  EXPECT_EQ(Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene}));
  // The top screen is shown again without another push.
  EXPECT_NE(Menus()->LiveMenu(GS::SelectionScene), nullptr);
  // Just the top of a restored stack gets a live screen; the main menu below has none until it is
  // uncovered.
  EXPECT_EQ(Menus()->LiveMenu(GS::MainMenuScene), nullptr);
  auto& saved = GameManager::Instance(*engine)->navigationManager->navigationStacks;
  EXPECT_EQ(saved.count("Alpha"), 0u) << "a stack taken back leaves the saved set";
  ASSERT_EQ(saved.count("Beta"), 1u);
  // Stacks are saved as the numbers of their states, bottom first: 0 for the main menu and 2 for
  // the gameplay screen.
  EXPECT_EQ(saved["Beta"], (NavigationManager::Stack{0, 2}));

  Load("Beta");
  EXPECT_EQ(Stack(), (std::vector<GS>{GS::MainMenuScene, GS::GamePlayScene}));
}

}  // namespace
}  // namespace snack
