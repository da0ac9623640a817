#include "game/frontend/LevelButton.h"

#include <charconv>

#include "engine/ui/Button.h"
#include "engine/ui/TweenScale.h"

namespace snack {

void LevelButton::Describe(TypeBuilder<LevelButton>& b) {
  b.Base<Component>();
  b.Field("starOne", &LevelButton::starOne);
  b.Field("starTwo", &LevelButton::starTwo);
  b.Field("starThree", &LevelButton::starThree);
  b.Field("totalStars", &LevelButton::totalStars);
  b.Field("particle", &LevelButton::particle);
  b.Field("levelNumber", &LevelButton::levelNumber);
  b.Field("totalCustomersInLevel", &LevelButton::totalCustomersInLevel);
  b.Field("lockIcon", &LevelButton::lockIcon);
  b.Field("unlockedLook", &LevelButton::unlockedLook);
}

std::optional<int> LevelButton::NameNumber() {
  const std::string& name = Owner().name;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The whole name must be digits: "7" gives 7, while "7b" stops early at the b and is rejected.
  // The error is logged once because Refresh comes here again and again.
  if (ec == std::errc() && end == name.data() + name.size() && !name.empty()) return n;
  if (!reportedBadName_) {
    reportedBadName_ = true;
    engine().log.Error(Owner().Path() + ": " + Type().name + " needs its object named by its level number, not \"" +
                       name + "\"");
  }
  return std::nullopt;
}

int LevelButton::UnlockedLevels() const { return engine().prefs.GetInt(UnlockedLevelsKey()); }

void LevelButton::Start() {
  std::optional<int> n = NameNumber();
  if (!n) return;
  PrefStore& prefs = engine().prefs;

  std::string stars = StarsKey(*n);
  if (prefs.HasKey(stars)) {
    totalStars = prefs.GetInt(stars);
    Ref<SceneObject> marks[3] = {starOne, starTwo, starThree};
    // A stored count outside 1 to 3 lights no marks, though totalStars keeps it.
    int shown = totalStars >= 1 && totalStars <= 3 ? totalStars : 0;
    for (int i = 0; i < shown; ++i)
      if (marks[i]) marks[i]->SetActive(true);
  } else {
    prefs.SetInt(stars, 0);
  }

  // The key is made on the first visit, so the animation waits for a later
  // one: the level that is then the highest unlocked plays it once.
  std::string anim = UnlockAnimKey(*n);
  if (prefs.HasKey(anim)) {
    // The stored value goes from missing to 0 on the first visit and to 1 when the tween plays, so
    // it can't play again.
    if (UnlockedLevels() == *n && prefs.GetInt(anim) == 0) {
      prefs.SetInt(anim, 1);
      if (auto* tween = GetComponent<TweenScale>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
      }
      prefs.RequestFlush();
    }
  } else {
    prefs.SetInt(anim, 0);
  }

  Refresh();
}

void LevelButton::Refresh() {
  std::optional<int> n = NameNumber();
  if (!n) return;
  int unlocked = UnlockedLevels();
  if (unlocked >= *n) {
    MakeUsable();
    if (lockIcon) lockIcon->SetActive(false);
    if (unlockedLook) unlockedLook->SetActive(true);
  }
  const bool highest = Owner().name == std::to_string(unlocked);
  if (particle) particle->SetActive(highest);
  // The level to play next is where the keyboard focus comes onto the screen.
  if (auto* button = GetComponent<Button>()) button->focusFirst = highest;
  engine().prefs.RequestFlush();
}

}  // namespace snack
