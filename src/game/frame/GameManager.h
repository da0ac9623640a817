#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/NavigationManager.h"
#include "game/frame/Singleton.h"

namespace snack {

// The state shared by every screen for as long as the game runs: which
// screen the menu stack starts with, which level button was pressed, the
// level being played, which customer windows are occupied, the tap
// bookkeeping and the kitchen counters of the running shift.
class GameManager : public Singleton<GameManager> {
 public:
  enum class GameState : int32_t {
    MainMenuScene = 0,
    SelectionScene = 1,
    GamePlayScene = 2,
    BurgerScene = 3,
    ExitPanel = 4,
    DummyScene = 5,
  };
  static const std::vector<std::pair<std::string, GameState>>& GameStateNames();
  static std::string GameStateName(GameState s);

  static void Describe(TypeBuilder<GameManager>& b);
  GameManager();
  // The instance of the running game; throws NullReferenceError once it is gone.
  static GameManager& Running(Engine& engine);

  Ref<SceneObject> burgerParticle;                    // celebration shown once when the burger shop opens
  GameState initialState = GameState::MainMenuScene;  // first screen of an empty menu stack
  GameState Stack_Peek = GameState::MainMenuScene;    // top of the menu stack, kept by the menu stack
  std::shared_ptr<NavigationManager> navigationManager;
  std::vector<std::pair<const void*, std::function<void()>>> GameStateChanged;
  int32_t GamePlayCount = 0;
  bool Call_Rate_Us = false;
  std::string lastDialog = "none";
  int32_t customerTime = 0;
  int32_t tickCount = 0;  // 1 after a tap that shows a tick, 0 after one that hides it or a finished action
  int32_t totalLevels = 0;
  int32_t unlockedLevels = 0;
  int32_t currentLevel = 0;  // level being played, 1..10
  bool leftWindowEngaged = false;
  bool rightWindowEngaged = false;
  bool middleWindowEngaged = false;
  std::string customerCake;
  std::string myCake;
  Ref<SceneObject> itemOneClicked;  // the item tapped last, stored after the tap is routed
  Ref<SceneObject> itemTwoClicked;  // the item tapped last, stored before the tap is routed
  Ref<SceneObject> previousTick;    // the tick shown by the previous selecting tap
  bool newItemUnlocked = false;
  int32_t count = 0;
  Ref<SceneObject> selectedLevel;  // the level button pressed on the selection screen
  bool isBurnt = false;
  int32_t rateUsCount = 0;  // passes in this run while no rating was given
  int32_t recipeTypeTwoCount = 0;
  int32_t recipeTypeThreeCount = 0;
  bool isBurgerSceneOn = false;  // the shift being played is in the burger shop
  int32_t rewardedValue = 20;
  int32_t currentDonutsOnBurner = 0;  // items frying on the burners
  int32_t currentDonutsOnTray = 0;    // items lying on the trays
  int32_t currentBorHOnTray = 0;      // burger-shop buns on the trays
  int32_t recipeType = 0;             // 1, 2 or 3: item count of the recipes being drawn
  float tipValue = 0.05f;             // tip factor of the scoring
  int32_t levelObjective = 0;         // sum of the prices of all recipes of the level
  int32_t expectedLevelEarnings = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnGameStateChanged();
};

}  // namespace snack
