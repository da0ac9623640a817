#include <gtest/gtest.h>

#include "game/frame/FrameTestKit.h"
#include "game/frame/GameManager.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"

namespace snack {
namespace {

// Compared with the logged text, so the odd spelling has to stay the same on both sides.
const char* kTwoFound =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
    "might fix it.";
const char* kGone =
    "[Singleton] Instance 'GameManager' already destroyed on application quit. Won't create again - returning null.";

TEST(Singleton, CreatesAPersistentInstanceWhenNoneIsInTheScene) {
  test::GameEngine e;
  GameManager* gm = GameManager::Instance(*e);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Owner().name, "(singleton) GameManager");
  EXPECT_TRUE(gm->Owner().KeptAcrossLoads());
  EXPECT_EQ(gm->initialState, GameManager::GameState::MainMenuScene);
  EXPECT_FALSE(gm->burgerParticle);
  EXPECT_EQ(e.LogCount(LogLevel::Info, "(singleton) GameManager"), 1);
  EXPECT_EQ(e.LogCount(LogLevel::Info,
                       "GameManager is needed in the scene, so '(singleton) GameManager' was created "
                       "to persist across scene loads."),
            1);
  // Later calls find the same one and log nothing more.
  EXPECT_EQ(GameManager::Instance(*e), gm);
  EXPECT_EQ(e.LogCount(LogLevel::Info, "(singleton) GameManager"), 1);
  EXPECT_EQ(e->FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST(Singleton, FindsTheSceneInstanceWithoutKeepingItAcrossLoads) {
  test::GameEngine e;
  SceneObject* o = e->CreateObject("Managers");
  auto* placed = o->AddComponent<GameManager>();
  placed->initialState = GameManager::GameState::SelectionScene;
  EXPECT_EQ(GameManager::Instance(*e), placed);
  EXPECT_FALSE(o->KeptAcrossLoads());
  EXPECT_EQ(e.LogCount(LogLevel::Info, "[Singleton]"), 0);
}

TEST(Singleton, TwoInstancesLogTheErrorAndTheFirstServesEveryAccess) {
  test::GameEngine e;
  auto* first = e->CreateObject("A")->AddComponent<GameManager>();
  e->CreateObject("B")->AddComponent<GameManager>();
  EXPECT_EQ(GameManager::Instance(*e), first);
  // The second lookup returns the remembered instance without searching again, so the error is
  // logged once and not twice.
  EXPECT_EQ(GameManager::Instance(*e), first);
  EXPECT_EQ(e.LogCount(LogLevel::Error, kTwoFound), 1);
  EXPECT_EQ(e->FindObjectsOfType<GameManager>(true).size(), 2u) << "nothing is destroyed";
}

TEST(Singleton, AfterItsInstanceIsDestroyedTheTypeStaysWithoutOne) {
  test::GameEngine e;
  GameManager* gm = GameManager::Instance(*e);
  // The object goes away during the next frame, so the lookup is tried only after one has run.
  e->Destroy(&gm->Owner());
  e.Frames(1);
  EXPECT_EQ(GameManager::Instance(*e), nullptr);
  EXPECT_EQ(GameManager::Instance(*e), nullptr);
  // One warning for each of the two refused lookups.
  EXPECT_EQ(e.LogCount(LogLevel::Warning, kGone), 2);
  EXPECT_TRUE(e->FindObjectsOfType<GameManager>(true).empty()) << "no new one is made";
  // Other singleton types are untouched.
  EXPECT_NE(SoundManager::Instance(*e), nullptr);
}

// MenuManager differs from GameManager here: its destruction does not bar later lookups. Each
// scene brings its own menu stack, so the type has to be found again after a load.
TEST(Singleton, TheMenuStackCanBeFoundAgainAfterItIsDestroyed) {
  test::GameEngine e;
  MenuManager* menus = MenuManager::Instance(*e);
  ASSERT_NE(menus, nullptr);
  e->Destroy(&menus->Owner());
  e.Frames(1);
  MenuManager* again = MenuManager::Instance(*e);
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(e.LogCount(LogLevel::Warning, "already destroyed"), 0);
}

// The remembered instance belongs to its engine. If it were shared by the whole process, the
// second engine would get the first one's manager, and tests would affect each other.
TEST(Singleton, TwoEnginesHaveTheirOwnInstances) {
  test::GameEngine a;
  test::GameEngine b;
  EXPECT_NE(GameManager::Instance(*a), GameManager::Instance(*b));
  EXPECT_EQ(&GameManager::Instance(*a)->engine(), a.engine.get());
}

}  // namespace
}  // namespace snack
