#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace snack {

// Makes an unlockable topping of the kitchen appear once its item-unlock key
// says so ("ItemUnlock" + the object's name), and gives it its bought look.
// ItemUnlock (donut shop) and ItemUnlockBurger (burger shop) differ only in
// which objects have a bought look.
class ToppingUnlockDisplay : public Component {
 public:
  static void Describe(TypeBuilder<ToppingUnlockDisplay>& b);

  int32_t myUnlockLevel = 0;  // the level whose shift unlocks this topping

  void Start() override;

 protected:
  struct BoughtLook {
    const char* objectName;  // the kitchen object, e.g. "StrawberryFlavour"
    const char* upgradeKey;  // its market upgrade flag, e.g. "StrawberryUpgrade"
    Sprite sprite;           // its picture once bought
  };
  virtual std::vector<BoughtLook> BoughtLooks() const = 0;

 private:
  void EnableTopping();
};

}  // namespace snack
