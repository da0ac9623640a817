#pragma once

#include <optional>
#include <string>

#include "engine/Engine.h"

namespace snack {

// What the two shops' level buttons share. A level button is a scene object
// named by its level number ("7"); it shows the best stars of that level,
// becomes usable once the level is unlocked, is highlighted while it is the
// highest unlocked level and plays its scale tween once when it has become
// that level. Everything is read from and written to the preference store.
class LevelButton : public Component {
 public:
  static void Describe(TypeBuilder<LevelButton>& b);

  Ref<SceneObject> starOne;  // star marks, inactive in the scene
  Ref<SceneObject> starTwo;
  Ref<SceneObject> starThree;
  int32_t totalStars = 0;             // stars read from the store when the button starts
  Ref<SceneObject> particle;          // highlight of the highest unlocked level
  int32_t levelNumber = 0;            // the level the shift plays
  int32_t totalCustomersInLevel = 0;  // customers of that shift
  // Looks of the two states, both optional: the lock shown while the level is
  // locked and the number with its star places shown once it can be played.
  Ref<SceneObject> lockIcon;
  Ref<SceneObject> unlockedLook;

  void Start() override;

  // The level number this button stands for, from its object's name; empty
  // (with one error in the log) when the name is not a number.
  std::optional<int> NameNumber();
  // The shop's highest unlocked level.
  int UnlockedLevels() const;

  virtual std::string StarsKey(int level) const = 0;
  virtual std::string UnlockAnimKey(int level) const = 0;
  virtual const char* UnlockedLevelsKey() const = 0;

 protected:
  // Make the button usable once its level is unlocked, highlight it while it
  // is the highest one, and write the store out.
  void Refresh();
  virtual void MakeUsable() = 0;

 private:
  bool reportedBadName_ = false;
};

}  // namespace snack
