/*
 * Holds the state the screens share and mirrors the top of the menu stack in it. Awake and Start
 * put the windows and shift counters into a known state, and Start also fills in stored
 * preferences that are missing. Between OnEnable and OnDisable the manager has its own entry in
 * GameStateChanged, and calling that entry refreshes Stack_Peek.
 */
#include "game/frame/GameManager.h"

#include <algorithm>

#include "game/frame/MenuManager.h"
#include "game/frame/StoredKeys.h"

namespace snack {

const std::vector<std::pair<std::string, GameManager::GameState>>& GameManager::GameStateNames() {
  // Built on the first call and kept until the program ends, so returning a reference is fine.
  // Describe uses the same table for its enum fields, so a new state needs an entry here.
  static const std::vector<std::pair<std::string, GameState>> names = {
      {"MainMenuScene", GameState::MainMenuScene}, {"SelectionScene", GameState::SelectionScene},
      {"GamePlayScene", GameState::GamePlayScene}, {"BurgerScene", GameState::BurgerScene},
      {"ExitPanel", GameState::ExitPanel},         {"DummyScene", GameState::DummyScene},
  };
  return names;
}

GameManager& GameManager::Running(Engine& engine) {
  GameManager* gm = Instance(engine);
  if (!gm) throw NullReferenceError("GameManager is gone");
  return *gm;
}

std::string GameManager::GameStateName(GameState s) {
  for (const auto& [n, v] : GameStateNames())
    if (v == s) return n;
  // A state without an entry is shown as its number, for example "6" for the value 6.
  return std::to_string(static_cast<int>(s));
}

void GameManager::Describe(TypeBuilder<GameManager>& b) {
  b.Base<Component>();
  b.Field("burgerParticle", &GameManager::burgerParticle);
  b.Enum("initialState", &GameManager::initialState, GameStateNames());
  b.Enum("Stack_Peek", &GameManager::Stack_Peek, GameStateNames());
  b.Field("GamePlayCount", &GameManager::GamePlayCount);
  b.Field("Call_Rate_Us", &GameManager::Call_Rate_Us);
  b.Field("lastDialog", &GameManager::lastDialog);
  b.Field("customerTime", &GameManager::customerTime);
  b.Field("tickCount", &GameManager::tickCount);
  b.Field("totalLevels", &GameManager::totalLevels);
  b.Field("unlockedLevels", &GameManager::unlockedLevels);
  b.Field("currentLevel", &GameManager::currentLevel);
  b.Field("leftWindowEngaged", &GameManager::leftWindowEngaged);
  b.Field("rightWindowEngaged", &GameManager::rightWindowEngaged);
  b.Field("middleWindowEngaged", &GameManager::middleWindowEngaged);
  b.Field("customerCake", &GameManager::customerCake);
  b.Field("myCake", &GameManager::myCake);
  b.Field("itemOneClicked", &GameManager::itemOneClicked);
  b.Field("itemTwoClicked", &GameManager::itemTwoClicked);
  b.Field("previousTick", &GameManager::previousTick);
  b.Field("newItemUnlocked", &GameManager::newItemUnlocked);
  b.Field("count", &GameManager::count);
  b.Field("selectedLevel", &GameManager::selectedLevel);
  b.Field("isBurnt", &GameManager::isBurnt);
  b.Field("rateUsCount", &GameManager::rateUsCount);
  b.Field("recipeTypeTwoCount", &GameManager::recipeTypeTwoCount);
  b.Field("recipeTypeThreeCount", &GameManager::recipeTypeThreeCount);
  b.Field("isBurgerSceneOn", &GameManager::isBurgerSceneOn);
  b.Field("rewardedValue", &GameManager::rewardedValue);
  b.Field("currentDonutsOnBurner", &GameManager::currentDonutsOnBurner);
  b.Field("currentDonutsOnTray", &GameManager::currentDonutsOnTray);
  b.Field("currentBorHOnTray", &GameManager::currentBorHOnTray);
  b.Field("recipeType", &GameManager::recipeType);
  b.Field("tipValue", &GameManager::tipValue);
  b.Field("levelObjective", &GameManager::levelObjective);
  b.Field("expectedLevelEarnings", &GameManager::expectedLevelEarnings);
  b.Method("OnGameStateChanged", &GameManager::OnGameStateChanged);
}

// Describe does not register navigationManager, so it is created here and is set from construction
// on.
GameManager::GameManager() : navigationManager(std::make_shared<NavigationManager>()) {}

void GameManager::Awake() {
  leftWindowEngaged = false;
  rightWindowEngaged = false;
  middleWindowEngaged = false;
}

void GameManager::Start() {
  // Values these five fields were given before Start are lost here, tipValue included.
  isBurgerSceneOn = false;
  recipeTypeTwoCount = 0;
  recipeTypeThreeCount = 0;
  tipValue = 0.05f;
  levelObjective = 0;
  PrefStore& prefs = engine().prefs;
  // Only missing keys are written. Without the HasKey test each start would put the stored values
  // back to their defaults.
  for (const auto& k : kStartupKeys)
    if (!prefs.HasKey(k.key)) prefs.SetInt(k.key, k.value);
  prefs.RequestFlush();
}

void GameManager::OnEnable() {
  // A std::function cannot be compared, so `this` is stored beside it as the key OnDisable
  // searches for. The callback holds a bare pointer, so the entry must be gone before this object
  // is destroyed.
  GameStateChanged.emplace_back(this, [this] { OnGameStateChanged(); });
}

void GameManager::OnDisable() {
  auto it = std::find_if(GameStateChanged.begin(), GameStateChanged.end(),
                         [this](const auto& entry) { return entry.first == this; });
  // Finding no entry is accepted, and one call removes one entry.
  if (it != GameStateChanged.end()) GameStateChanged.erase(it);
}

void GameManager::OnGameStateChanged() {
  // With no menu stack, Stack_Peek keeps its last value. Existing is used because a notification
  // should not create a stack.
  if (MenuManager* menus = MenuManager::Existing(engine())) Stack_Peek = menus->NavigationStackPeek();
}

}  // namespace snack
