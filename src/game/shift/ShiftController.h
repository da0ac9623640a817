#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimator.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/frame/BaseMenu.h"
#include "game/frame/SceneHelpers.h"
#include "game/kitchen/Kitchen.h"
#include "game/kitchen/KitchenParts.h"
#include "game/market/Market.h"
#include "game/market/MarketParts.h"
#include "game/shift/CustomerWindows.h"
#include "game/shift/LevelEnd.h"
#include "game/shift/RecipeBook.h"
#include "game/shift/Serving.h"
#include "game/shift/ShiftParts.h"
#include "game/shift/ShiftSetUp.h"
#include "game/shift/ShopRules.h"

namespace snack {

// The controller of one restaurant shift, the screen of the donut shop
// (Gameplay) or the burger shop (BurgerScene). A fresh instance is made each
// time the screen is shown; its start runs the whole set-up of the shift,
// and everything the shift schedules dies with it.
//
// The two shops share this one class. Their differences live in the
// ShopRules table (ShopRules.cpp); Gameplay and BurgerScene only choose their
// row and register the few fields whose names differ.
//
// The shift's work is split by subject into parts that this controller
// owns: customer windows, recipes, serving, level end, the kitchen and the
// market. Each part registers its operations on the controller under the
// names scheduled calls and scene controls use.
//
// The folders depend one way: shift -> market -> kitchen. Each part's scene
// objects are declared in groups on its side (ShiftParts.h, MarketParts.h,
// KitchenParts.h); the controller carries the groups as its scene fields and
// hands each part a view of only the groups it works on and the few other
// parts it calls. The kitchen reaches the customers through the Counter,
// which serving answers.
class ShiftController : public BaseMenu,
                        public ShiftLabels,
                        public ShiftCounters,
                        public WindowParts,
                        public RecipeParts,
                        public ProgressParts,
                        public ShiftPanels,
                        public KitchenPlaces,
                        public FryingLooks,
                        public MachineParts,
                        public MarketPanels,
                        public UpgradeablePieces {
 public:
  static void Describe(TypeBuilder<ShiftController>& b);

  explicit ShiftController(const ShopRules& rules);
  ~ShiftController() override;

  const ShopRules& rules;

  // The controller of the running shift of this shop, or none.
  static ShiftController* Running(Engine& engine, Shop shop);
  // The running shift of whichever shop GameManager says is on.
  static ShiftController* Current(Engine& engine);

  // ---- fields set in the scene beside the parts' groups (names as registered)
  bool iceCreamOn = false;                      // burger shop: declared only
  std::vector<int32_t> randomCustomersNumbers;  // declared only
  Ref<SpriteAnimator> dustbinAnim;              // the dustbin's shake
  Ref<Text> levelNumber;                        // declared only
  Ref<Text> tag;                                // declared only
  Ref<Text> beforeValue;                        // declared only
  Ref<Text> afterValue;                         // declared only
  bool handled = false;                         // the current tap was consumed: "MyBool" (donut) / "Mybool" (burger)

  // ---- the parts of the shift --------------------------------------------
  ShiftSetUp setUp;
  CustomerWindows windows;
  RecipeBook recipes;
  Serving serving;
  LevelEnd levelEnd;
  Kitchen kitchen;
  snack::Market market;  // qualified: the field Market is the market's panel

  // ---- engine hooks (they hand over to ShiftSetUp) -------------------------
  // The children the parts look up by name are found once: when the scene
  // is loaded (a missing one stops the load) and when a screen is made.
  std::string OnSceneBuilt() override;
  void Awake() override;      // records this controller and its kitchen as the running ones, finds the children
  void Start() override;      // the set-up of the shift
  void OnDestroy() override;  // the screen goes away by any path
  void OnBackBtnPress() override;
  void OnStartBtnPress() override;
  // Finds the children every part looks up by name; what is missing, or empty.
  std::string FindChildren();
};

// The donut shop's shift controller.
class Gameplay : public ShiftController {
 public:
  static void Describe(TypeBuilder<Gameplay>& b);
  Gameplay() : ShiftController(kDonutShop) {}
};

// The burger shop's shift controller.
class BurgerScene : public ShiftController {
 public:
  static void Describe(TypeBuilder<BurgerScene>& b);
  BurgerScene() : ShiftController(kBurgerShop) {}
};

}  // namespace snack
