#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/frame/GameSceneFixture.h"
#include "game/frame/MenuManager.h"
#include "game/frame/ParticleManager.h"
#include "game/frame/SoundManager.h"

namespace snack {
namespace {

using GS = GameManager::GameState;

TEST(GameScene, TheManagersAreWiredTheWayTheScreensNeedThem) {
  test::GameScene g;
  GameManager* gm = GameManager::Instance(*g);
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Owner().name, "GameManager") << "the scene's own, not a made one";
  EXPECT_EQ(gm->initialState, GS::MainMenuScene);
  ASSERT_TRUE(gm->burgerParticle);
  EXPECT_FALSE(gm->burgerParticle->ActiveSelf());

  SoundManager* sound = SoundManager::Instance(*g);
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->BGz.size(), 2u);
  EXPECT_EQ(sound->BGz[0].Name(), "music_menu");
  EXPECT_EQ(sound->BGz[1].Name(), "music_restaurant");
  ASSERT_FALSE(sound->Buttons.empty());
  EXPECT_EQ(sound->Buttons[0].Name(), "button_click");
  for (const AudioClip* c :
       {&sound->Upgrade, &sound->LevelCompleted, &sound->FrySound, &sound->sparkle, &sound->RecipeComplete,
        &sound->itemTrashed, &sound->CoinCollect, &sound->Tap, &sound->Burnt})
    EXPECT_TRUE(*c) << "every clip field is set";
  EXPECT_TRUE(sound->Looper->loop);
  EXPECT_TRUE(sound->OneShotLooper->loop);
  EXPECT_NE(sound->GetComponent<AudioSource>(), sound->Looper.get()) << "one-shots have their own source";

  ParticleManager* particles = ParticleManager::Instance(*g);
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->Appreciation);
  EXPECT_TRUE(particles->LevelCompleted);
  EXPECT_EQ(g->FindObjectsOfType<SoundManager>(true).size(), 1u);
}

TEST(GameScene, TheMenuStackKnowsTheFiveScreensAndShowsThemUnderRoot) {
  test::GameScene g;
  MenuManager* menus = MenuManager::Instance(*g);
  EXPECT_EQ(menus->mode, MenuManager::Mode::Prefabs);
  std::set<GS> states;
  for (const auto& m : menus->menus) {
    ASSERT_TRUE(m);
    states.insert(m->state);
    EXPECT_FALSE(m->Owner().ActiveSelf()) << "templates stay hidden: " << m->Owner().name;
  }
  EXPECT_EQ(states,
            (std::set<GS>{GS::MainMenuScene, GS::SelectionScene, GS::GamePlayScene, GS::BurgerScene, GS::ExitPanel}));
  EXPECT_EQ(menus->GetMenuForState(GS::GamePlayScene)->Type().name, "Gameplay");
  EXPECT_EQ(menus->GetMenuForState(GS::BurgerScene)->Type().name, "BurgerScene");
  EXPECT_TRUE(menus->GetMenuForState(GS::ExitPanel)->isPopup);
  BaseMenu* shown = menus->LiveMenu(GS::MainMenuScene);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Owner().Parent(), g->FindWithTag("Root"));
  EXPECT_TRUE(g->log.Recent(LogLevel::Warning).empty()) << g->log.Recent(LogLevel::Warning).front().second;
}

TEST(GameScene, TheBurgerShopCelebrationGoesAwayByItself) {
  test::GameScene g;
  Ref<SceneObject> celebration = GameManager::Instance(*g)->burgerParticle;
  celebration->SetActive(true);
  // After 60 frames the effect must still show, and after 180 it must be gone, which leaves room
  // for its exact length to change in between.
  g.Seconds(1);
  EXPECT_TRUE(celebration->ActiveSelf());
  g.Seconds(2);
  EXPECT_FALSE(celebration->ActiveSelf());
}

}  // namespace
}  // namespace snack
