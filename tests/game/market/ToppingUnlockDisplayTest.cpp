#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/frame/GameManager.h"
#include "game/market/ItemUnlock.h"
#include "game/market/ItemUnlockBurger.h"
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
    plain = t->assets.AddSprite("pot", "/nonexistent.svg", 100, 100);
    bought = t->assets.AddSprite("pot_bought", "/nonexistent.svg", 100, 100);
  }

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
  t->prefs.SetInt("StrawberryUpgrade", 1);
  t->prefs.SetInt("KetchupMarketUpgrade", 1);
  EXPECT_EQ(Pot<ItemUnlock>("StrawberryFlavour", 2)->GetComponent<Image>()->sprite.asset, bought);
  EXPECT_EQ(Pot<ItemUnlockBurger>("Ketchup", 5)->GetComponent<Image>()->sprite.asset, bought);
  EXPECT_EQ(Pot<ItemUnlockBurger>("Cheese", 2)->GetComponent<Image>()->sprite.asset, plain)
      << "the cheese pot waits for its own upgrade";
}

}  // namespace
}  // namespace snack
