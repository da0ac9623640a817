#include <charconv>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/GameDriver.h"
#include "game/frame/MenuManager.h"
#include "game/frame/StoredKeys.h"
#include "game/frontend/LevelButton.h"
#include "game/frontend/LevelProperties.h"
#include "game/frontend/LevelPropertiesBurgerScene.h"

namespace snack {

namespace {

using GameState = GameManager::GameState;

bool Succeeded(const Json& answer) {
  const Json* ok = answer.Find("ok");
  return ok && ok->IsBool() && ok->AsBool();
}

std::string ErrorOf(const Json& answer) {
  const Json* e = answer.Find("error");
  return e && e->IsString() ? e->AsString() : answer.Dump();
}

// Paths of the selection screen hold spaces ("Scroll View"); the driver
// takes such a path in double quotes.
std::string PathArg(const SceneObject& o) {
  std::string path = o.Path();
  return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

// The first control a player can press right now whose click runs one of
// `calls` ("MainMenuScene.Play"), trying the calls in order.
SceneObject* PressableCalling(Engine& engine, const std::vector<std::string>& calls) {
  std::vector<Button*> buttons = engine.FindObjectsOfType<Button>();
  for (const std::string& call : calls) {
    for (Button* b : buttons) {
      if (!b->CanPress() || !ui::IsPressable(b->Owner())) continue;
      for (const Listener& l : b->onClick)
        if (l.component + "." + l.method == call) return &b->Owner();
    }
  }
  return nullptr;
}

MenuManager* FindMenus(Engine& engine) {
  if (MenuManager* m = MenuManager::Existing(engine)) return m;
  return engine.FindObjectOfType<MenuManager>(true);
}

// One move a player would make to get from `top` towards the level
// selection, as a driver command; empty when no move is possible.
std::string NextMove(Engine& engine, GameState top) {
  std::vector<std::string> calls;
  switch (top) {
    case GameState::MainMenuScene:
      calls = {"MainMenuScene.OnNo", "MainMenuScene.Play"};
      break;
    case GameState::ExitPanel:
    case GameState::DummyScene:
      calls = {"DummyScene.OnNo"};
      break;
    case GameState::GamePlayScene:
    case GameState::BurgerScene: {
      // End panels first, then the market's upgrade dialog and the market
      // (they can cover the other controls), then home from the pause panel;
      // a shift still waiting behind its tutorial or briefing is started so
      // it can pause.
      const char* methods[] = {"OnLevelPassNextButton",
                               "OnReplayButton",
                               "OnCrossBtnOnFail",
                               "OnMayBeLaterButton",
                               "OnCrossBtn",
                               "OnMarketClose",
                               "OnHomefromPause",
                               "TutorialPlay",
                               "OnPlay",
                               "OnPause"};
      for (const char* m : methods)
        for (const char* type : {"Gameplay", "BurgerScene", "ShiftController"})
          calls.push_back(std::string(type) + "." + m);
      break;
    }
    case GameState::SelectionScene:
      return "";
  }
  if (SceneObject* control = PressableCalling(engine, calls)) return "press " + PathArg(*control);
  return "";
}

LevelButton* FindLevelButton(MenuManager& menus, bool burger, int level) {
  BaseMenu* screen = menus.LiveMenu(GameState::SelectionScene);
  if (!screen) return nullptr;
  std::string name = std::to_string(level);
  std::vector<LevelButton*> buttons;
  if (burger) {
    for (auto* b : screen->Owner().GetComponentsInChildren<LevelPropertiesBurgerScene>(true)) buttons.push_back(b);
  } else {
    for (auto* b : screen->Owner().GetComponentsInChildren<LevelProperties>(true)) buttons.push_back(b);
  }
  for (LevelButton* b : buttons)
    if (b->Owner().name == name) return b;
  return nullptr;
}

// start SHOP LEVEL: from wherever the game is, back out to the level
// selection through the controls a player would use, then press the level.
Json Start(DriverApi& api, const std::vector<std::string>& args) {
  bool burger = args[0] == "burger";
  if (!burger && args[0] != "donut") return DriverFailure("start: unknown shop \"" + args[0] + "\" (donut or burger)");
  int level = 0;
  const std::string& text = args[1];
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
  if (ec != std::errc() || end != text.data() + text.size() || level < 1 || level > 10)
    return DriverFailure("start: LEVEL must be a whole number from 1 to 10, got \"" + text + "\"");

  Engine& engine = api.engine();
  const char* key = burger ? keys::kUnlockedLevelsBurger : keys::kUnlockedLevels;
  int unlocked = engine.prefs.GetInt(key);
  if (level > unlocked) {
    std::string shop = burger ? "burger" : "donut";
    std::string why = burger && unlocked == 0 ? "the burger shop is not open yet"
                                              : "levels up to " + std::to_string(unlocked) + " are unlocked";
    return DriverFailure(shop + " level " + std::to_string(level) + " is locked: " + why + " (" + key + " is " +
                         std::to_string(unlocked) + ")");
  }

  constexpr int kMaxMoves = 40;
  int stuck = 0;  // moves in a row that found no control
  for (int move = 0;; ++move) {
    MenuManager* menus = FindMenus(engine);
    if (!menus || menus->navigationStack.empty())
      return DriverFailure("start: the scene has no menu stack with a screen");
    GameState top = menus->navigationStack.back();
    if (top == GameState::SelectionScene) break;
    if (move == kMaxMoves)
      return DriverFailure("start: still on the " + GameManager::GameStateName(top) + " screen after " +
                           std::to_string(kMaxMoves) + " moves");
    std::string command = NextMove(engine, top);
    if (!command.empty()) {
      stuck = 0;
    } else if (++stuck <= 6) {
      // A panel may still be sliding in, or the loading cover still up:
      // give it half a second.
      command = "frames 30";
    } else if (stuck <= 9) {
      // No control leads on: the back key is the player's last resort.
      command = "key back";
    } else {
      return DriverFailure("start: no control leads from the " + GameManager::GameStateName(top) +
                           " screen towards the level selection");
    }
    Json answer = api.Run(command);
    if (!Succeeded(answer)) return DriverFailure("start: " + command + ": " + ErrorOf(answer));
    Json settle = api.Run("frames 2");
    if (!Succeeded(settle)) return DriverFailure("start: frames: " + ErrorOf(settle));
  }

  MenuManager* menus = FindMenus(engine);
  LevelButton* button = FindLevelButton(*menus, burger, level);
  if (!button)
    return DriverFailure(std::string("start: the level selection has no ") + (burger ? "burger" : "donut") +
                         " level button \"" + std::to_string(level) + "\"");
  auto* control = button->GetComponent<Button>();
  if (!control || !control->CanPress())
    return DriverFailure(std::string(burger ? "burger" : "donut") + " level " + std::to_string(level) +
                         " is locked: its button cannot be pressed");
  std::string press = "press " + PathArg(button->Owner());
  Json pressed = api.Run(press);
  if (!Succeeded(pressed)) return DriverFailure("start: " + press + ": " + ErrorOf(pressed));
  Json settle = api.Run("frames 1");
  if (!Succeeded(settle)) return DriverFailure("start: frames: " + ErrorOf(settle));

  GameState want = burger ? GameState::BurgerScene : GameState::GamePlayScene;
  menus = FindMenus(engine);
  if (!menus || menus->NavigationStackPeek() != want || !menus->LiveMenu(want))
    return DriverFailure("start: pressing the level button did not open the " + GameManager::GameStateName(want) +
                         " screen");
  Json ok = DriverOk();
  ok.Set("shop", burger ? "burger" : "donut");
  ok.Set("level", level);
  ok.Set("screen", GameManager::GameStateName(want));
  return ok;
}

}  // namespace

void RegisterFrontendDriverCommands(GameDriverCommands& commands) {
  commands["start"] = {{.usage = "start SHOP LEVEL", .minArgs = 2, .maxArgs = 2}, Start};
}

}  // namespace snack
