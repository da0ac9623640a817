#include "game/frontend/RewardButtonHandler.h"

#include <charconv>
#include "game/frame/StoredKeys.h"

namespace snack {

void RewardButtonHandler::Describe(TypeBuilder<RewardButtonHandler>& b) {
  b.Base<Component>();
  b.Enum("_levelButtonType", &RewardButtonHandler::_levelButtonType,
         {{"Donut", LevelButtonType::Donut}, {"Burger", LevelButtonType::Burger}});
}

void RewardButtonHandler::Update() {
  const std::string& name = Owner().name;
  int level = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), level);
  if (name.empty() || ec != std::errc() || end != name.data() + name.size()) {
    if (!reportedBadName_) {
      reportedBadName_ = true;
      engine().log.Error(Owner().Path() +
                         ": RewardButtonHandler needs its object named by the level it unlocks, not \"" + name + "\"");
    }
    return;
  }
  const char* key = _levelButtonType == LevelButtonType::Donut ? keys::kUnlockedLevels : keys::kUnlockedLevelsBurger;
  if (engine().prefs.GetInt(key) >= level) Owner().SetActive(false);
}

}  // namespace snack
