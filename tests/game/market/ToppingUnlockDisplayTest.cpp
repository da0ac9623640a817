/*
 * Checks how the stored unlock and upgrade values decide whether a topping pot can be used and
 * which picture it carries. The fixture builds a single pot, wakes it and runs one frame, so the
 * prefs and the manager's current level have to be set before the pot is made. Tests then read the
 * pot's image and button and the value the display left in the prefs. The last test goes through
 * whole shop scenes instead, sending text commands to a running game and reading the pot back as
 * JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/frame/GameManager.h"
#include "game/market/ItemUnlock.h"
#include "game/market/ItemUnlockBurger.h"
#include "support/RealGame.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// A topping pot as the kitchen has it: picture and button off until its
// display decides.
struct ToppingFixture : ::testing::Test {
  test::TestEngine t;
  GameManager* gm = nullptr;
  const SpriteAsset* plain = nullptr;
  const SpriteAsset* bought = nullptr;

  void SetUp() override {
    RegisterGameTypes(t->registry);
    gm = t->CreateObject("GameManager")->AddComponent<GameManager>();
    // Both pictures share a path and a size, so tests tell them apart by asset pointer alone.
    plain = t->assets.AddSprite("pot", "/nonexistent.svg", 100, 100);
    bought = t->assets.AddSprite("pot_bought", "/nonexistent.svg", 100, 100);
  }

  // The object's name matters: the display's pref key is "ItemUnlock" followed by it. The pot
  // stays inactive until its fields are set, so the display never wakes with a missing level or
  // look. Each call makes a new object, even for a name used before.
  template <class Display>
  SceneObject* Pot(const std::string& name, int unlockLevel) {
    SceneObject* pot = t->CreateObject(name);
    pot->SetActive(false);
    auto* image = pot->AddComponent<Image>();
    image->sprite = Sprite{plain};
    image->SetEnabled(false);
    pot->AddComponent<Button>()->SetEnabled(false);
    auto* display = pot->AddComponent<Display>();
    display->myUnlockLevel = unlockLevel;
    // The two display types name their look fields differently, so the unused branch must be
    // discarded at compile time. Both fields get the same sprite, whichever one the display picks.
    if constexpr (std::is_same_v<Display, ItemUnlock>) {
      display->strawberry = Sprite{bought};
      display->chocolate = Sprite{bought};
    } else {
      display->ketchup = Sprite{bought};
      display->cheese = Sprite{bought};
    }
    pot->SetActive(true);
    t->Frame(kTicksPerSecond / 60);  // starts the display
    return pot;
  }
  static bool Available(SceneObject* pot) {
    return pot->GetComponent<Image>()->IsEnabled() && pot->GetComponent<Button>()->IsEnabled();
  }
};

// The default of -1 tells a missing key from a stored 0. The first pot writes 0 and stays away
// although its level, 2, is the current one. A pot started at level 1 leaves the 0 alone, and only
// the next one at level 2 finds the 0, turns it into 1 and shows itself.
TEST_F(ToppingFixture, AMissingKeyIsWrittenAsZeroAndTheToppingStaysAwayUntilItsLevel) {
  gm->currentLevel = 2;
  SceneObject* first = Pot<ItemUnlock>("StrawberryFlavour", 2);
  EXPECT_EQ(t->prefs.GetInt("ItemUnlockStrawberryFlavour", -1), 0);
  EXPECT_TRUE(t->prefs.HasKey("ItemUnlockStrawberryFlavour"));
  EXPECT_FALSE(Available(first));
  EXPECT_FALSE(t->prefs.Dirty()) << "the display flushes what it wrote";

  gm->currentLevel = 1;
  EXPECT_FALSE(Available(Pot<ItemUnlock>("StrawberryFlavour", 2))) << "0 at another level stays 0";
  EXPECT_EQ(t->prefs.GetInt("ItemUnlockStrawberryFlavour"), 0);

  gm->currentLevel = 2;
  EXPECT_TRUE(Available(Pot<ItemUnlock>("StrawberryFlavour", 2)));
  EXPECT_EQ(t->prefs.GetInt("ItemUnlockStrawberryFlavour"), 1);
}

TEST_F(ToppingFixture, OnlyTheUnlockedValuesShowTheTopping) {
  struct Case {
    int32_t stored;
    bool shown;
  };
  // 2 (counted in the recipes) and 3 (celebrated) show it; the level
  // reward's 4 and 6 leave the pot as the scene has it.
  const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {6, false}, {-1, false}};
  // Level 9 differs from the pots' unlock level 4, so the stored value alone decides, and it must
  // come through unchanged.
  gm->currentLevel = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    t->prefs.SetInt("ItemUnlockMarshmallows", c.stored);
    EXPECT_EQ(Available(Pot<ItemUnlock>("Marshmallows", 4)), c.shown);
    EXPECT_EQ(t->prefs.GetInt("ItemUnlockMarshmallows"), c.stored);
  }
}

TEST_F(ToppingFixture, BoughtLooksFollowTheirUpgradeFlags) {
  t->prefs.SetInt("ItemUnlockStrawberryFlavour", 3);
  t->prefs.SetInt("ItemUnlockKetchup", 3);
  t->prefs.SetInt("ItemUnlockCheese", 3);
  SceneObject* notYet = Pot<ItemUnlock>("StrawberryFlavour", 2);
  EXPECT_EQ(notYet->GetComponent<Image>()->sprite.asset, plain);
  // The flags are set after the first pot has started, so new pots are made to pick them up.
  // Cheese gets no flag, which shows that Ketchup's does not spill over to it.
  t->prefs.SetInt("StrawberryUpgrade", 1);
  t->prefs.SetInt("KetchupMarketUpgrade", 1);
  EXPECT_EQ(Pot<ItemUnlock>("StrawberryFlavour", 2)->GetComponent<Image>()->sprite.asset, bought);
  EXPECT_EQ(Pot<ItemUnlockBurger>("Ketchup", 5)->GetComponent<Image>()->sprite.asset, bought);
  EXPECT_EQ(Pot<ItemUnlockBurger>("Cheese", 2)->GetComponent<Image>()->sprite.asset, plain)
      << "the cheese pot waits for its own upgrade";
}

// The shop scenes as the game loads them: every pot with a market look gets
// it back at the start of a later shift, the always-available chocolate pot
// as well as the unlockable ones.
TEST(ShopPots, ABoughtLookComesBackInTheNextShift) {
  struct Case {
    const char* shop;
    const char* upgradeKey;
    const char* unlockKey;  // the pot's own unlock key, or none
    const char* pot;
    const char* look;
  };
  const Case cases[] = {
      {"donut", "ChocolateUpgrade", nullptr, "Canvas/Root/DonutShop/Kitchen/ChocolateFlavour",
       "kitchen/pot_chocolate_upgraded"},
      {"donut", "StrawberryUpgrade", "ItemUnlockStrawberryFlavour", "Canvas/Root/DonutShop/Kitchen/StrawberryFlavour",
       "kitchen/pot_strawberry_upgraded"},
      {"burger", "CheeseMarketUpgrade", "ItemUnlockCheese", "Canvas/Root/BurgerShop/Kitchen/Cheese",
       "kitchen/cheese_pot_upgraded"},
      {"burger", "KetchupMarketUpgrade", "ItemUnlockKetchup", "Canvas/Root/BurgerShop/Kitchen/Ketchup",
       "kitchen/ketchup_bottle_upgraded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pot);
    // A new game for each case, so one case's upgrade cannot dress the next case's pot.
    test::RealGame game(5);
    ASSERT_TRUE(game.Started()) << game.StartError();
    game.Run("prefs set UNLOCKED_LEVELS 10");
    game.Run("prefs set UNLOCKED_LEVELS_BURGER 1");
    game.Run("prefs set IsTutorialDonut 1");
    game.Run("prefs set IsTutorialBurger 1");
    game.Run(std::string("prefs set ") + c.upgradeKey + " 1");
    // Chocolate has no unlock key, and its null pointer must not reach the string concatenation.
    if (c.unlockKey) game.Run(std::string("prefs set ") + c.unlockKey + " 3");
    game.Run(std::string("start ") + c.shop + " 1");
    const Json pot = game.Run(std::string("get ") + c.pot);
    // Points into `pot`, which therefore has to stay alive until the last check below.
    const Json* image = nullptr;
    for (const Json& component : pot.Find("components")->AsArray())
      if (component.Find("type")->AsString() == "Image") image = &component;
    ASSERT_NE(image, nullptr) << pot.Dump();
    EXPECT_EQ(image->Find("fields")->Find("sprite")->AsString(), c.look);
    EXPECT_TRUE(image->Find("fields")->Find("enabled")->AsBool()) << "the pot can be used";
  }
}

}  // namespace
}  // namespace snack
