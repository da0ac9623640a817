#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/PrefStore.h"
#include "game/frame/FrameTestKit.h"
#include "game/frame/GameManager.h"
#include "game/frame/StoredKeys.h"

namespace snack {
namespace {

// The start-up list as the game's save format defines it, in writing order.
const std::vector<std::pair<std::string, int32_t>> kCatalogue = {
    {"IsTutorialDonut", 0},
    {"IsTutorialBurger", 0},
    {"level4Objective", 0},
    {"level8Objective", 0},
    {"UpgradeCount", 0},
    {"level4ObjectiveBurger", 0},
    {"level8ObjectiveBurger", 0},
    {"UpgradeCountBurger", 0},
    {"BurgerSceneOpened", 0},
    {"TotalCoins", 0},
    {"TotalChuro", 1},
    {"Totalshakes", 1},
    {"DonutsOnTray", 2},
    {"DonutsOnBurner", 2},
    {"UNLOCKED_LEVELS", 1},
    {"RateUs", 0},
    {"RecipeRange", 4},
    {"PriceDonut", 5},
    {"PriceWithChocolate", 7},
    {"PriceWithStrawberry", 7},
    {"PriceWithMarshallows", 10},
    {"PriceWithSprinkles", 10},
    {"PriceDrink", 3},
    {"PriceChuro", 3},
    {"StrawberryUpgrade", 0},
    {"ChocolateUpgrade", 0},
    {"SprinklesUpgrade", 0},
    {"MarshmallowsUpgrade", 0},
    {"TrayUpgrade", 0},
    {"DonutsUpgrade", 0},
    {"BlenderUpgrade", 0},
    {"ShakeUpgrade", 0},
    {"ChuroUpgrade", 0},
    {"DonutsPriceUpgrade", 0},
    {"B_or_HOnTray", 2},
    {"B_or_HOnBurner", 2},
    {"RecipeRangeBurger", 4},
    {"TotalshakesBurger", 1},
    {"UNLOCKED_LEVELS_BURGER", 0},
    {"KetchupUpgrade", 0},
    {"CheeseUpgrade", 0},
    {"DonutPrice", 5},
    {"HotDogPrice", 5},
    {"DrinkPrice", 3},
    {"ChuroPrice", 3},
    {"WithCheesePrice", 7},
    {"WithKetchupPrice", 7},
    {"CheeseMarketUpgrade", 0},
    {"KetchupMarketUpgrade", 0},
    {"CokeUpgrade", 0},
    {"ChipsUpgrade", 0},
    {"HotDogUpgrade", 0},
    {"PatiUpgrade", 0},
    {"MachineUpgrade", 0},
    {"BurnerPlaceUpgrade", 0},
    {"TrayPlaceUpgrade", 0},
};

// Order counts as well as content, since rows are compared by index. The size check has to abort
// the test, because the loop uses one index for both lists and would run past the end of a shorter
// kStartupKeys.
TEST(StartupKeys, TheListIsTheSaveFormatsCatalogueInOrder) {
  ASSERT_EQ(kStartupKeys.size(), kCatalogue.size());
  for (size_t i = 0; i < kCatalogue.size(); ++i) {
    EXPECT_EQ(kStartupKeys[i].key, kCatalogue[i].first) << "row " << i + 1;
    EXPECT_EQ(kStartupKeys[i].value, kCatalogue[i].second) << kCatalogue[i].first;
  }
}

// The level number follows the text for the donut shop and precedes it for the burger shop, so
// level 3 gives STARS3 and 3STARS and the shops never share a key.
TEST(StartupKeys, LevelKeysOfTheTwoShopsDiffer) {
  EXPECT_EQ(DonutStarsKey(3), "STARS3");
  EXPECT_EQ(BurgerStarsKey(3), "3STARS");
  EXPECT_EQ(DonutUnlockAnimKey(10), "Unlock_Level10");
  EXPECT_EQ(BurgerUnlockAnimKey(10), "10Unlock_Level");
}

class GameManagerStart : public ::testing::Test {
 protected:
  // The frame lets the manager's start step run, so callers get it with the defaults already
  // stored.
  GameManager* StartOne() {
    GameManager* gm = e->CreateObject("GameManager")->AddComponent<GameManager>();
    e.Frames(1);
    return gm;
  }
  test::GameEngine e;
};

TEST_F(GameManagerStart, AnEmptyStoreGetsEveryKeyWithItsDefaultInOneFlush) {
  // FlushWrites is read as a running count, so a rise of exactly one shows that the defaults went
  // out together, not key by key.
  int before = e->prefs.FlushWrites();
  StartOne();
  EXPECT_EQ(e->prefs.FlushWrites(), before + 1);
  EXPECT_FALSE(e->prefs.Dirty());
  EXPECT_EQ(e->prefs.All().size(), kCatalogue.size()) << "no star or consent key yet";
  // What is on disk, read back by a second store.
  PrefStore disk(e->prefs.File(), e->log);
  disk.Load();
  for (const auto& [key, value] : kCatalogue) {
    EXPECT_TRUE(disk.HasKey(key)) << key;
    EXPECT_EQ(disk.GetInt(key), value) << key;
  }
  EXPECT_EQ(disk.GetInt("UNLOCKED_LEVELS"), 1);
  EXPECT_EQ(disk.GetInt("UNLOCKED_LEVELS_BURGER"), 0);
  EXPECT_FALSE(disk.HasKey("STARS1"));
  EXPECT_FALSE(disk.HasKey("TermsShown"));
}

TEST_F(GameManagerStart, StoredValuesAreNeverOverwritten) {
  // The values include ones easily mistaken for missing or invalid: a stored 0 where the default
  // is 1, and a negative range. Both must survive, so presence of the key decides, not its value.
  const std::vector<std::pair<std::string, int32_t>> stored = {
      {"TotalCoins", 120}, {"UNLOCKED_LEVELS", 0}, {"DonutsOnTray", 4}, {"RecipeRange", -3}, {"PriceDonut", 5}};
  for (const auto& [k, v] : stored) e->prefs.SetInt(k, v);
  StartOne();
  for (const auto& [k, v] : stored) EXPECT_EQ(e->prefs.GetInt(k), v) << k;
  EXPECT_EQ(e->prefs.GetInt("TotalChuro"), 1) << "missing keys are still filled in";
}

TEST_F(GameManagerStart, AStoreThatHasEveryKeyIsNotWrittenAgain) {
  StartOne();
  // Counted before the first manager is destroyed, so a write during its removal would fail the
  // test too.
  int writes = e->prefs.FlushWrites();
  e->Destroy(&GameManager::Instance(*e)->Owner());
  e.Frames(1);
  // A second start-up over the same store changes nothing.
  e->CreateObject("Again")->AddComponent<GameManager>();
  e.Frames(1);
  EXPECT_EQ(e->prefs.FlushWrites(), writes);
}

TEST_F(GameManagerStart, StartResetsTheShiftFieldsAndCreationFreesTheWindows) {
  SceneObject* o = e->CreateObject("Holder");
  // While the object is inactive the new component has not been woken, so the fields can be filled
  // with stale values first. Activation must clear the three window flags at once; the remaining
  // fields are checked only after a frame.
  o->SetActive(false);
  GameManager* gm = o->AddComponent<GameManager>();
  gm->leftWindowEngaged = gm->rightWindowEngaged = gm->middleWindowEngaged = true;
  gm->isBurgerSceneOn = true;
  gm->recipeTypeTwoCount = 4;
  gm->recipeTypeThreeCount = 2;
  gm->tipValue = 1;
  gm->levelObjective = 99;
  o->SetActive(true);
  EXPECT_FALSE(gm->leftWindowEngaged);
  EXPECT_FALSE(gm->rightWindowEngaged);
  EXPECT_FALSE(gm->middleWindowEngaged);
  e.Frames(1);
  EXPECT_FALSE(gm->isBurgerSceneOn);
  EXPECT_EQ(gm->recipeTypeTwoCount, 0);
  EXPECT_EQ(gm->recipeTypeThreeCount, 0);
  EXPECT_FLOAT_EQ(gm->tipValue, 0.05f);
  EXPECT_EQ(gm->levelObjective, 0);
  EXPECT_EQ(gm->lastDialog, "none");
  EXPECT_EQ(gm->rewardedValue, 20);
  ASSERT_NE(gm->navigationManager, nullptr);
  EXPECT_TRUE(gm->navigationManager->navigationStacks.empty());
}

TEST_F(GameManagerStart, TheStateChangeHandlerFollowsTheEnabledFlag) {
  GameManager* gm = StartOne();
  EXPECT_EQ(gm->GameStateChanged.size(), 1u);
  gm->SetEnabled(false);
  EXPECT_TRUE(gm->GameStateChanged.empty());
  gm->SetEnabled(true);
  // Enabling twice must not subscribe twice: the handler list still holds one entry.
  gm->SetEnabled(true);
  EXPECT_EQ(gm->GameStateChanged.size(), 1u);
  // Deactivating the owner has to unsubscribe too, although the component's own flag stays
  // enabled.
  gm->Owner().SetActive(false);
  EXPECT_TRUE(gm->GameStateChanged.empty());
}

}  // namespace
}  // namespace snack
