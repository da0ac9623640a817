#include "game/frame/DummyScene.h"

#include "game/frame/MenuManager.h"
#include "game/frame/SoundManager.h"

namespace snack {

void DummyScene::Describe(TypeBuilder<DummyScene>& b) {
  b.Base<BaseMenu>();
  b.Field("BG", &DummyScene::BG);
  b.Field("exitDialog", &DummyScene::exitDialog);
  b.Method("OnYes", &DummyScene::OnYes);
  b.Method("OnNo", &DummyScene::OnNo);
}

void DummyScene::OnYes() {
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  // Whatever path leads out of the game, the player's progress is on disk first.
  engine().prefs.RequestFlush();
  engine().Quit();
}

void DummyScene::OnNo() {
  if (auto* sound = SoundManager::Instance(engine())) sound->PlayClick();
  if (auto* menus = MenuManager::Instance(engine())) menus->PopMenu();
}

void DummyScene::OnBackBtnPress() { engine().log.Info("Custom Back Button Implementation"); }

}  // namespace snack
