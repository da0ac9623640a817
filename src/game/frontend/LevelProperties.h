#pragma once

#include "game/frame/StoredKeys.h"
#include "game/frontend/LevelButton.h"

namespace snack {

// A donut-shop level button. It looks again every frame, so a level
// unlocked while the screen is open becomes usable at once.
class LevelProperties : public LevelButton {
 public:
  static void Describe(TypeBuilder<LevelProperties>& b) { b.Base<LevelButton>(); }

  void Update() override { Refresh(); }

  std::string StarsKey(int level) const override;
  std::string UnlockAnimKey(int level) const override;
  const char* UnlockedLevelsKey() const override { return keys::kUnlockedLevels; }

 protected:
  // Opaque white picture and the button switched on.
  void MakeUsable() override;
};

}  // namespace snack
