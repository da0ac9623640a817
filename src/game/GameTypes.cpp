#include "game/GameTypes.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "game/ads/AdTypes.h"
#include "game/ads/AdsManagerWrapper.h"
#include "game/frame/BaseMenu.h"
#include "game/frame/DummyScene.h"
#include "game/frame/GameManager.h"
#include "game/frame/MenuManager.h"
#include "game/frame/ParticleManager.h"
#include "game/frame/SettingsNote.h"
#include "game/frame/SettingsPanel.h"
#include "game/frame/SoundManager.h"
#include "game/frontend/AdsSample.h"
#include "game/frontend/HyperLinkDetails.h"
#include "game/frontend/LevelButton.h"
#include "game/frontend/LevelProperties.h"
#include "game/frontend/LevelPropertiesBurgerScene.h"
#include "game/frontend/LevelReward.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/MainMenuScene.h"
#include "game/frontend/RewardButtonHandler.h"
#include "game/frontend/SelectionScene.h"
#include "game/frontend/Splash.h"
#include "game/frontend/SplashManage.h"
#include "game/kitchen/ItemProperty.h"
#include "game/kitchen/MyRecipe.h"
#include "game/market/ItemUnlock.h"
#include "game/market/ItemUnlockBurger.h"
#include "game/market/ToppingUnlockDisplay.h"
#include "game/presentation/CameraZoom.h"
#include "game/presentation/CustomSprite.h"
#include "game/presentation/InverseDigitalClock.h"
#include "game/presentation/PanelDepthManager.h"
#include "game/presentation/PositionTrigger.h"
#include "game/presentation/SpriteButton.h"
#include "game/presentation/ToolController.h"
#include "game/presentation/UIDragObject.h"
#include "game/shift/CustomerOrder.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/CustomerRecipe.h"
#include "game/shift/CustomerReverse.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

void RegisterGameTypes(TypeRegistry& r) {
  // Bases before the types derived from them.
  r.Register<GameManager>("GameManager");
  r.Register<MenuManager>("MenuManager");
  r.Register<SoundManager>("SoundManager");
  r.Register<ParticleManager>("ParticleManager");
  r.Register<SettingsPanel>("SettingsPanel");
  r.Register<SettingsNote>("SettingsNote");
  r.Register<BaseMenu>("BaseMenu");
  r.Register<DummyScene>("DummyScene");
  r.Register<MainMenuScene>("MainMenuScene");
  r.Register<SelectionScene>("SelectionScene");
  r.Register<LevelButton>("LevelButton");
  r.Register<LevelProperties>("LevelProperties");
  r.Register<LevelPropertiesBurgerScene>("LevelPropertiesBurgerScene");
  r.Register<LevelReward>("LevelReward");
  r.Register<RewardButtonHandler>("RewardButtonHandler");
  RegisterAdTypes(r);
  r.Register<SplashManage>("SplashManage");
  r.Register<LoadingScript>("LoadingScript");
  r.Register<Splash>("Splash");
  r.Register<HyperLinkDetails>("HyperLinkDetails");
  r.Register<LinkText>("LinkText");
  r.Register<AdsSample>("AdsSample");
  r.Register<ShiftController>("ShiftController");
  r.Register<Gameplay>("Gameplay");
  r.Register<BurgerScene>("BurgerScene");
  r.Register<ItemProperty>("ItemProperty");
  r.Register<CustomerProperties>("CustomerProperties");
  r.Register<CustomerRecipe>("CustomerRecipe");
  r.Register<CustomerOrder>("customerOrder");
  r.Register<ItemName>("ItemName");
  r.Register<MyRecipe>("MyRecipe");
  r.Register<CustomerReverse>("CustomerReverse");
  r.Register<ToppingUnlockDisplay>("ToppingUnlockDisplay");
  r.Register<ItemUnlock>("ItemUnlock");
  r.Register<ItemUnlockBurger>("ItemUnlockBurger");
  r.Register<SpriteButton>("SpriteButton");
  r.Register<UIDragObject>("UIDragObject");
  r.Register<ToolController>("ToolController");
  r.Register<CameraZoom>("CameraZoom");
  r.Register<CustomSprite>("CustomSprite");
  r.Register<PanelDepthManager>("PanelDepthManager");
  r.Register<InverseDigitalClock>("InverseDigitalClock");
  r.Register<PositionTrigger>("PositionTrigger");
}

void InstallGameHooks(Engine& engine) { SettingsNote::Install(engine); }

}  // namespace snack
