#pragma once

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace snack {

// Unlocks the next level of a shop as a reward and goes away.
class LevelReward : public Component {
 public:
  enum class LevelSelected : int32_t { Donuts = 0, Burgers = 1 };

  static void Describe(TypeBuilder<LevelReward>& b);

  Ref<Text> rewardedText;  // "Watch Video To Unlock Next Level"
  Ref<SceneObject> rewardButton;
  LevelSelected _levelSelected = LevelSelected::Donuts;

  // Raises the shop's highest unlocked level by one, counts the toppings of
  // the open levels in the menu (once each), hides this object and writes the
  // store at once.
  void Reward();
  void watchVideo() {}
};

}  // namespace snack
