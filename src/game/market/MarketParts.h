#pragma once

#include "engine/Assets.h"
#include "engine/Ref.h"

namespace snack {

class SceneObject;
class Text;

// The scene objects the market works on. The shift controller carries them
// as its scene fields (set in the scene under the names it registers).

// The market's panels.
struct MarketPanels {
  Ref<SceneObject> Market;  // the market panel
  Ref<SceneObject> upgradeDialog;
  Ref<SceneObject> upgradeBlackBG;  // dims the market behind the upgrade dialog
  Ref<Text> itemPrice;              // price in the upgrade dialog, "Default" until an item is tapped
};

// The kitchen objects that bought upgrades change, and their pictures once
// bought. The unlockable toppings among them also show their unlock.
struct UpgradeablePieces {
  Sprite strawberryFlavour_UpgradedSprite;
  Sprite chocolateFlavour_UpgradedSprite;
  Sprite sprinkles_UpgradedSprite;
  Sprite marshallows_UpgradedSprite;
  Sprite blender_UpgradedSprite;
  Sprite Shake_UpgradedSprite;
  Sprite fryBurner_UpgradedSprite;
  Sprite Cheese_UpgradedSprite;
  Sprite burger_UpgradedSprite;
  Ref<SceneObject> chocolateFlavour;
  Ref<SceneObject> strawberryFlavour;
  Ref<SceneObject> sprinkles;
  Ref<SceneObject> marshallows;
  Ref<SceneObject> blender;
  Ref<SceneObject> fryBurner;
  Ref<SceneObject> Shake;
  Ref<SceneObject> burger;
  Ref<SceneObject> cheese;
  Ref<SceneObject> ketchup;
};

}  // namespace snack
