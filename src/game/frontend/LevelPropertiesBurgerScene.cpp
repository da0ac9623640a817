/*
 * Gives the burger button its store keys and makes it usable through the interactable flag,
 * leaving the image colour and the enabled state alone.
 */
#include "game/frontend/LevelPropertiesBurgerScene.h"

#include "engine/ui/Button.h"
#include "game/frame/StoredKeys.h"

namespace snack {

std::string LevelPropertiesBurgerScene::StarsKey(int level) const { return BurgerStarsKey(level); }
std::string LevelPropertiesBurgerScene::UnlockAnimKey(int level) const { return BurgerUnlockAnimKey(level); }

void LevelPropertiesBurgerScene::MakeUsable() {
  if (auto* button = GetComponent<Button>()) button->interactable = true;
}

}  // namespace snack
