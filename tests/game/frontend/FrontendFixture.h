/*
 * Wraps the game scene in helpers that find screens, press their buttons and read back what the
 * game asked of adverts and sound. Lookups give null or false when a screen or button is not
 * there, so tests can assert on the result. Presses and the back key also run two frames, after
 * which the old screen is gone and the new one is live.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/FrameTestKit.h"
#include "game/frame/GameSceneFixture.h"
#include "game/frame/MenuManager.h"
#include "game/frontend/LevelProperties.h"
#include "game/frontend/LevelPropertiesBurgerScene.h"
#include "game/frontend/MainMenuScene.h"
#include "game/frontend/SelectionScene.h"

namespace snack::test {

using GS = GameManager::GameState;

// Helpers over the real game scene, reaching its screens as a player would.
struct Frontend : GameScene {
  using GameScene::GameScene;

  MenuManager& Menus() { return *MenuManager::Instance(*engine); }
  std::vector<GS> Stack() { return Menus().navigationStack; }
  template <class T>
  T* Screen(GS s) {
    // Null when the screen is not live, and also when the live screen is of another type.
    return dynamic_cast<T*>(Menus().LiveMenu(s));
  }
  MainMenuScene* MainMenu() { return Screen<MainMenuScene>(GS::MainMenuScene); }
  SelectionScene* Selection() { return Screen<SelectionScene>(GS::SelectionScene); }

  // Clicks the button at `path` below `screen` the way a press reaches it.
  bool Press(BaseMenu* screen, const std::string& path) {
    // A missing screen, object or button ends in the same `false` as a button that can't be
    // pressed, and then no frames run.
    SceneObject* o = screen ? screen->Owner().Find(path) : nullptr;
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b || !b->CanPress()) return false;
    b->Press();
    Frames(2);
    return true;
  }
  SelectionScene* OpenSelection() {
    // Works from the main menu only: elsewhere `MainMenu()` is null, the expectation fails and the
    // result is whatever selection is live.
    EXPECT_TRUE(Press(MainMenu(), "Play"));
    return Selection();
  }
  void BackKey() {
    engine->input.Push(BackKeyEvent());
    Frames(2);
  }

  // The level button of `level` on the selection screen.
  LevelButton* Level(bool burger, int level) {
    SelectionScene* s = Selection();
    if (!s) return nullptr;
    // Donut and burger buttons carry the same names, "1" to "10", so the component type tells the
    // rows apart. It also skips the reward button, a child with the same name as its level.
    std::string name = std::to_string(level);
    if (burger) {
      for (auto* b : s->Owner().GetComponentsInChildren<LevelPropertiesBurgerScene>(true))
        if (b->Owner().name == name) return b;
    } else {
      for (auto* b : s->Owner().GetComponentsInChildren<LevelProperties>(true))
        if (b->Owner().name == name) return b;
    }
    return nullptr;
  }
  bool Usable(bool burger, int level) {
    LevelButton* b = Level(burger, level);
    auto* button = b ? b->GetComponent<Button>() : nullptr;
    return button && button->CanPress();
  }
  bool Highlighted(bool burger, int level) {
    LevelButton* b = Level(burger, level);
    return b && b->particle && b->particle->ActiveSelf();
  }

  AdsManagerWrapper& Ads() { return *AdsManagerWrapper::Instance(*engine); }
  bool Requested(const std::string& request) {
    // Matches the start of a request, so "ShowInterstitial" also finds one with arguments after
    // it.
    for (const std::string& r : Ads().Requests())
      if (r.rfind(request, 0) == 0) return true;
    return false;
  }
  std::vector<std::string> Sounds(const std::string& kind) {
    std::vector<std::string> out;
    // Clips come back in the order they were logged, repeats included.
    for (const auto& s : engine->SoundLog())
      if (s.kind == kind) out.push_back(s.clip);
    return out;
  }
};

// Progress to start a scene from.
inline auto Stored(std::vector<std::pair<std::string, int32_t>> keys) {
  // The keys are captured by value because the returned function runs after the parameter is gone.
  return [keys](Engine& e) {
    for (const auto& [k, v] : keys) e.prefs.SetInt(k, v);
  };
}

}  // namespace snack::test
