#pragma once

#include "engine/Engine.h"

namespace snack {

// Sits on a reward button named by the level it unlocks, and takes the
// button away as soon as that level is unlocked by any means.
class RewardButtonHandler : public Component {
 public:
  enum class LevelButtonType : int32_t { Donut = 0, Burger = 1 };

  static void Describe(TypeBuilder<RewardButtonHandler>& b);

  LevelButtonType _levelButtonType = LevelButtonType::Donut;

  void Update() override;

 private:
  bool reportedBadName_ = false;
};

}  // namespace snack
