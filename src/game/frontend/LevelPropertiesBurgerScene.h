#pragma once

#include "game/frame/StoredKeys.h"
#include "game/frontend/LevelButton.h"

namespace snack {

// A burger-shop level button. It looks again every fixed step.
class LevelPropertiesBurgerScene : public LevelButton {
 public:
  static void Describe(TypeBuilder<LevelPropertiesBurgerScene>& b) { b.Base<LevelButton>(); }

  void FixedUpdate() override { Refresh(); }

  std::string StarsKey(int level) const override;
  std::string UnlockAnimKey(int level) const override;
  const char* UnlockedLevelsKey() const override { return keys::kUnlockedLevelsBurger; }

 protected:
  // The button becomes interactable.
  void MakeUsable() override;
};

}  // namespace snack
