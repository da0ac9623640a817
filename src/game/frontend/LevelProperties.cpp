/*
 * Gives the donut button its store keys and its usable look; MakeUsable runs on every refresh of
 * an unlocked level, so it only sets states that can be set repeatedly.
 */
#include "game/frontend/LevelProperties.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/StoredKeys.h"

namespace snack {

std::string LevelProperties::StarsKey(int level) const { return DonutStarsKey(level); }
std::string LevelProperties::UnlockAnimKey(int level) const { return DonutUnlockAnimKey(level); }

void LevelProperties::MakeUsable() {
  if (auto* image = GetComponent<Image>()) image->color = Color::White();
  if (auto* button = GetComponent<Button>()) button->SetEnabled(true);
}

}  // namespace snack
