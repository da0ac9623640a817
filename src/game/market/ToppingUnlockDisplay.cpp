/*
 * Start settles a topping's state in one pass: it reads the stored unlock number, enables the
 * image and button if that number or the current level allows, then swaps in the bought picture.
 * Nothing here disables either component, so a locked topping keeps the state it already had.
 */
#include "game/market/ToppingUnlockDisplay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/frame/GameManager.h"

namespace snack {

void ToppingUnlockDisplay::Describe(TypeBuilder<ToppingUnlockDisplay>& b) {
  b.Base<Component>();
  b.Field("myUnlockLevel", &ToppingUnlockDisplay::myUnlockLevel);
}

void ToppingUnlockDisplay::EnableTopping() {
  if (auto* image = GetComponent<Image>()) image->SetEnabled(true);
  if (auto* button = GetComponent<Button>()) button->SetEnabled(true);
}

void ToppingUnlockDisplay::Start() {
  PrefStore& prefs = engine().prefs;
  const std::string key = "ItemUnlock" + Owner().name;
  if (!prefs.HasKey(key)) {
    prefs.SetInt(key, 0);
  } else {
    int32_t v = prefs.GetInt(key);
    GameManager* gm = GameManager::Instance(engine());
    // With myUnlockLevel 3, a stored 0 becomes 1 on level 3 and stays 0 on level 4.
    if (v == 0 && gm && gm->currentLevel == myUnlockLevel) {
      prefs.SetInt(key, 1);
      EnableTopping();
    } else if (v >= 1 && v <= 3) {
      EnableTopping();
    }
  }
  prefs.RequestFlush();
  for (const BoughtLook& look : BoughtLooks()) {
    if (Owner().name != look.objectName || prefs.GetInt(look.upgradeKey) != 1) continue;
    if (auto* image = GetComponent<Image>()) image->sprite = look.sprite;
  }
}

}  // namespace snack
