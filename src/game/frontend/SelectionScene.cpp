#include "game/frontend/SelectionScene.h"

#include "engine/ui/Image.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"
#include "game/frame/StoredKeys.h"

namespace snack {

void SelectionScene::Describe(TypeBuilder<SelectionScene>& b) {
  b.Base<BaseMenu>();
  b.Field("Burger", &SelectionScene::Burger);
  b.Method("GoAhead", &SelectionScene::GoAhead);
  b.Method("GoAheadPartTwo", &SelectionScene::GoAheadPartTwo);
  b.Method("Delay", &SelectionScene::Delay);
}

void SelectionScene::Awake() {
  PrefStore& prefs = engine().prefs;
  if (prefs.GetInt(keys::kUnlockedLevelsBurger) == 1 && prefs.GetInt(keys::kBurgerSceneOpened) == 0) {
    prefs.SetInt(keys::kBurgerSceneOpened, 1);
    RevealBurger();
  }
  // Read again: on the opening visit the reveal runs twice, and the second
  // restarts the tween of the first.
  if (prefs.GetInt(keys::kBurgerSceneOpened) == 1) RevealBurger();
  if (prefs.GetInt(keys::kUnlockedLevelsBurger) >= 1) {
    if (SceneObject* content = Owner().Find("_UI/UI_Behind/Scroll View/Viewport/Content")) {
      if (auto* slide = content->GetComponent<TweenPosition>()) {
        slide->ResetToBeginning();
        slide->PlayForward();
      }
    }
  }
  prefs.RequestFlush();
}

void SelectionScene::RevealBurger() {
  if (!Burger) return;
  if (auto* image = Burger->GetComponent<Image>()) image->color = Color(1, 1, 1, 1);
  if (auto* grow = Burger->GetComponent<TweenScale>()) {
    grow->ResetToBeginning();
    grow->PlayForward();
  }
}

void SelectionScene::GoAhead(Ref<SceneObject> caller) {
  if (auto* ads = AdsManagerWrapper::Instance(engine()))
    ads->ShowRectBanner(AdsManagerWrapper::AdPosition::BottomRight);
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  // The selected button is stored before the push, so the shop's screen can already read it while
  // it opens.
  if (auto* gm = GameManager::Instance(engine())) gm->selectedLevel = caller;
  if (auto* menus = MenuManager::Instance(engine())) menus->PushMenu(GameManager::GameState::GamePlayScene);
}

// The burger counterpart of GoAhead, which requests no rectangular banner.
void SelectionScene::GoAheadPartTwo(Ref<SceneObject> caller) {
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  if (auto* gm = GameManager::Instance(engine())) gm->selectedLevel = caller;
  if (auto* menus = MenuManager::Instance(engine())) menus->PushMenu(GameManager::GameState::BurgerScene);
}

void SelectionScene::OnBackBtnPress() {
  // Pops to a named state rather than one step, so the target doesn't depend on what lies between.
  if (auto* menus = MenuManager::Instance(engine())) menus->PopMenuToState(GameManager::GameState::MainMenuScene);
}

}  // namespace snack
