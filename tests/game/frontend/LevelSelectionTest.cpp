#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "game/frontend/FrontendFixture.h"
#include "game/frontend/LevelReward.h"

namespace snack {
namespace {

using test::GS;
using test::Stored;

// Names for the `burger` argument of the fixture's helpers, so that calls read as a shop and not
// as a bare true or false.
constexpr bool kDonut = false;
constexpr bool kBurger = true;

// The unlock animation is judged by its tween being switched on; a button without a tween counts
// as not playing.
bool UnlockPlaying(LevelButton* b) {
  auto* t = b->GetComponent<TweenScale>();
  return t && t->IsEnabled();
}

TEST(LevelSelection, TheFirstVisitCreatesTheLevelKeysAndShowsLevelOneOnly) {
  test::Frontend g;
  g.OpenSelection();
  for (int n = 1; n <= 10; ++n) {
    // The two shops differ in where the number stands: "STARS1" is a donut key and "1STARS" a
    // burger one. Four keys for each of ten levels make forty, all created as 0.
    for (const std::string& key : {"STARS" + std::to_string(n), std::to_string(n) + "STARS",
                                   "Unlock_Level" + std::to_string(n), std::to_string(n) + "Unlock_Level"}) {
      EXPECT_TRUE(g->prefs.HasKey(key)) << key;
      EXPECT_EQ(g->prefs.GetInt(key), 0) << key;
    }
    EXPECT_FALSE(UnlockPlaying(g.Level(kDonut, n))) << "no unlock animation on the first visit, level " << n;
    EXPECT_EQ(g.Usable(kDonut, n), n == 1) << n;
    EXPECT_EQ(g.Highlighted(kDonut, n), n == 1) << n;
    EXPECT_FALSE(g.Usable(kBurger, n)) << "the burger shop is closed, level " << n;
    EXPECT_FALSE(g.Highlighted(kBurger, n)) << n;
    EXPECT_FALSE(g.Level(kDonut, n)->starOne->ActiveSelf()) << n;
  }
  EXPECT_FALSE(g->prefs.Dirty()) << "the screen writes its keys out";
  // Locked and open looks.
  EXPECT_FALSE(g.Level(kDonut, 1)->lockIcon->ActiveSelf());
  EXPECT_TRUE(g.Level(kDonut, 1)->unlockedLook->ActiveSelf());
  EXPECT_TRUE(g.Level(kDonut, 2)->lockIcon->ActiveSelf());
  EXPECT_EQ(g.Level(kDonut, 1)->GetComponent<Image>()->color, Color::White());
  // A closed burger shop keeps its scene look and the list does not slide.
  auto* entry = g.Selection()->Burger->GetComponent<Image>();
  // The entry keeps a darker tint until the shop opens, when it turns to full white.
  EXPECT_LT(entry->color.r, 1.0f);
  EXPECT_FALSE(g.Selection()->Burger->GetComponent<TweenScale>()->IsEnabled());
  EXPECT_FALSE(g.Selection()
                   ->Owner()
                   .Find("_UI/UI_Behind/Scroll View/Viewport/Content")
                   ->GetComponent<TweenPosition>()
                   ->IsEnabled());
  // Opening the selection must not mark the burger shop as revealed while it is still closed.
  EXPECT_EQ(g->prefs.GetInt("BurgerSceneOpened"), 0);
}

TEST(LevelSelection, StarsShowTheBestResultOfEachLevel) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 5},
                           {"STARS1", 3},
                           {"STARS2", 2},
                           {"STARS3", 1},
                           {"STARS4", 7},
                           {"UNLOCKED_LEVELS_BURGER", 2},
                           {"1STARS", 2}}));
  g.OpenSelection();
  struct Case {
    bool burger;
    int level;
    int stars;       // the stored value
    int marksShown;  // how many marks light up
  };
  const Case cases[] = {{kDonut, 1, 3, 3}, {kDonut, 2, 2, 2},  {kDonut, 3, 1, 1}, {kDonut, 4, 7, 0},
                        {kDonut, 5, 0, 0}, {kBurger, 1, 2, 2}, {kBurger, 2, 0, 0}};
  for (const Case& c : cases) {
    LevelButton* b = g.Level(c.burger, c.level);
    EXPECT_EQ(b->totalStars, c.stars) << c.level;
    SceneObject* marks[] = {b->starOne.get(), b->starTwo.get(), b->starThree.get()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(marks[i]->ActiveSelf(), i < c.marksShown) << c.level << " mark " << i + 1;
  }
  EXPECT_EQ(g->prefs.GetInt("STARS4"), 7) << "a value outside 0..3 is left as it is";
  EXPECT_TRUE(g.Usable(kDonut, 5));
  EXPECT_FALSE(g.Usable(kDonut, 6));
  EXPECT_TRUE(g.Highlighted(kDonut, 5));
  EXPECT_TRUE(g.Usable(kBurger, 2));
  EXPECT_TRUE(g.Highlighted(kBurger, 2));
  EXPECT_FALSE(g.Highlighted(kBurger, 1));
}

TEST(LevelSelection, TheHighestUnlockedLevelAnimatesOnceFromTheSecondVisit) {
  test::Frontend g;
  // The first visit only creates the keys with 0. The second finds the 0 on the highest open
  // level, plays the animation and stores 1.
  g.OpenSelection();
  g.BackKey();
  g.OpenSelection();
  EXPECT_TRUE(UnlockPlaying(g.Level(kDonut, 1)));
  EXPECT_EQ(g->prefs.GetInt("Unlock_Level1"), 1);
  // Level 2 is still locked, so its key stays 0 and its animation is kept for the visit after it
  // opens.
  EXPECT_FALSE(UnlockPlaying(g.Level(kDonut, 2)));
  EXPECT_EQ(g->prefs.GetInt("Unlock_Level2"), 0);

  g.BackKey();
  // Set while the main menu is up, so the new selection screen reads it as it starts.
  g->prefs.SetInt("UNLOCKED_LEVELS", 2);
  g.OpenSelection();
  EXPECT_FALSE(UnlockPlaying(g.Level(kDonut, 1))) << "played once only";
  EXPECT_TRUE(UnlockPlaying(g.Level(kDonut, 2)));
  EXPECT_EQ(g->prefs.GetInt("Unlock_Level2"), 1);
  EXPECT_FALSE(g->prefs.Dirty());
}

TEST(LevelSelection, ARewardUnlocksTheNextLevelAtOnce) {
  test::Frontend g;
  g.OpenSelection();
  SelectionScene* s = g.Selection();
  SceneObject* reward2 = g.Level(kDonut, 2)->Owner().Find("2");
  ASSERT_NE(reward2, nullptr) << "level 2 carries the reward button named after it";
  EXPECT_TRUE(reward2->ActiveSelf());
  SceneObject* panel = s->Owner().Find("DonutLevelReward");
  // Pressed on level 5, yet the reward opens the next level in order, which here is level 2.
  ASSERT_TRUE(g.Press(s, "_UI/UI_Behind/Scroll View/Viewport/Content/DonutRow/DonutLevel5/5/5"));
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(panel->GetComponent<LevelReward>()->rewardedText->text, "Watch Video To Unlock Next Level");

  // Counted before the reward so that the frame below can be shown to add exactly one write.
  int writes = g->prefs.FlushWrites();
  panel->GetComponent<LevelReward>()->Reward();
  // The reward only asks for the write; the disk is touched at the end of the frame.
  EXPECT_TRUE(g->prefs.FlushRequested());
  EXPECT_FALSE(panel->ActiveSelf());

  // On disk at the end of the next frame, before it is drawn, in one write.
  g.Frames(1);
  EXPECT_EQ(g->prefs.FlushWrites(), writes + 1);
  PrefStore disk(g->prefs.File(), g->log);
  disk.Load();
  EXPECT_EQ(disk.GetInt("UNLOCKED_LEVELS"), 2);
  // The topping of level 2 is stored along with the level, so the two can't get out of step on
  // disk.
  EXPECT_EQ(disk.GetInt("ItemUnlockStrawberryFlavour"), 2);
  EXPECT_TRUE(g.Usable(kDonut, 2));
  EXPECT_TRUE(g.Highlighted(kDonut, 2));
  EXPECT_FALSE(g.Highlighted(kDonut, 1));
  EXPECT_FALSE(reward2->ActiveSelf()) << "its reward button goes away";
  // Level 3 is still locked and keeps its own reward button.
  EXPECT_TRUE(g.Level(kDonut, 3)->Owner().Find("3")->ActiveSelf());
}

// A rewarded unlock leaves the menu as a played one does: every topping of
// the open levels is in the draw pool once. The pool's size is a count of
// item kinds in unlock order, so a topping left out would shift every later
// one (the marshmallow level would order strawberry).
TEST(LevelSelection, RewardsCountTheToppingsOfTheOpenLevelsInTheMenuOnce) {
  // Stands for a key that is not in the store, which must be told apart from a stored 0.
  constexpr int kMissing = -1;
  // The first three belong to the donut shop and the last two to the burger shop. Each row's
  // `toppingsAfter` follows this order.
  const char* toppings[] = {"ItemUnlockStrawberryFlavour", "ItemUnlockMarshmallows", "ItemUnlockSprinkles",
                            "ItemUnlockCheese", "ItemUnlockKetchup"};
  struct Case {
    const char* what;
    LevelReward::LevelSelected shop;
    std::vector<std::pair<std::string, int32_t>> stored;
    int toppingsAfter[5];  // in the order of `toppings`
    int donutPool;
    int burgerPool;
  };
  using L = LevelReward::LevelSelected;
  // Each pool starts at 4 and grows by one for each topping newly counted. Donut levels 2, 4 and 6
  // bring one each, as do burger levels 2 and 5. A missing key, 0 or 1 means not counted yet and
  // becomes 2; a stored 2 or 3 stays and adds nothing. With level 5 open and marshmallows at 1,
  // the reward opens level 6 and counts all three donut toppings: 4 + 3 = 7.
  const Case cases[] = {
      {"donut level 2 from a fresh store", L::Donuts, {}, {2, kMissing, kMissing, kMissing, kMissing}, 5, 4},
      {"donut level 4 after playing 2 and 3",
       L::Donuts,
       {{"UNLOCKED_LEVELS", 3}, {"ItemUnlockStrawberryFlavour", 3}, {"RecipeRange", 5}},
       {3, 2, kMissing, kMissing, kMissing},
       6,
       4},
      {"donut level 6",
       L::Donuts,
       {{"UNLOCKED_LEVELS", 5}, {"ItemUnlockStrawberryFlavour", 3}, {"ItemUnlockMarshmallows", 3}, {"RecipeRange", 6}},
       {3, 3, 2, kMissing, kMissing},
       7,
       4},
      {"donut level 7 brings nothing",
       L::Donuts,
       {{"UNLOCKED_LEVELS", 6},
        {"ItemUnlockStrawberryFlavour", 3},
        {"ItemUnlockMarshmallows", 3},
        {"ItemUnlockSprinkles", 2},
        {"RecipeRange", 7}},
       {3, 3, 2, kMissing, kMissing},
       7,
       4},
      {"level 2 unlocked by a pass and skipped before its first shift",
       L::Donuts,
       {{"UNLOCKED_LEVELS", 2}, {"ItemUnlockStrawberryFlavour", 0}},
       {2, kMissing, kMissing, kMissing, kMissing},
       5,
       4},
      {"two skipped toppings count in pool order",
       L::Donuts,
       {{"UNLOCKED_LEVELS", 5}, {"ItemUnlockMarshmallows", 1}},
       {2, 2, 2, kMissing, kMissing},
       7,
       4},
      {"a topping counted already does not grow the pool again",
       L::Donuts,
       {{"ItemUnlockStrawberryFlavour", 2}, {"RecipeRange", 5}},
       {2, kMissing, kMissing, kMissing, kMissing},
       5,
       4},
      {"the burger shop opens with no topping",
       L::Burgers,
       {},
       {kMissing, kMissing, kMissing, kMissing, kMissing},
       4,
       4},
      {"burger level 2",
       L::Burgers,
       {{"UNLOCKED_LEVELS_BURGER", 1}},
       {kMissing, kMissing, kMissing, 2, kMissing},
       4,
       5},
      {"burger level 5",
       L::Burgers,
       {{"UNLOCKED_LEVELS_BURGER", 4}, {"ItemUnlockCheese", 3}, {"RecipeRangeBurger", 5}},
       {kMissing, kMissing, kMissing, 3, 2},
       4,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool burger = c.shop == L::Burgers;
    const char* key = burger ? "UNLOCKED_LEVELS_BURGER" : "UNLOCKED_LEVELS";
    test::Frontend g(Stored(c.stored));
    // Read from the game and not from the row, because some rows leave the level key out and rely
    // on the starting value.
    int before = g->prefs.GetInt(key);
    g.OpenSelection();
    SceneObject* panel = g.Selection()->Owner().Find(burger ? "BurgerLevelReward" : "DonutLevelReward");
    // The panel is shown directly, which skips the reward button and lets each row test the reward
    // alone.
    panel->SetActive(true);
    auto* reward = panel->GetComponent<LevelReward>();
    // Each panel carries its own shop setting; a wrong one would raise the other shop's level.
    ASSERT_EQ(reward->_levelSelected, c.shop);
    reward->Reward();
    EXPECT_EQ(g->prefs.GetInt(key), before + 1);
    for (int i = 0; i < 5; ++i) {
      // `HasKey` is asked first, since `GetInt` alone could not tell a missing key from a stored
      // value.
      int stored = g->prefs.HasKey(toppings[i]) ? g->prefs.GetInt(toppings[i]) : kMissing;
      EXPECT_EQ(stored, c.toppingsAfter[i]) << toppings[i];
    }
    // Both pools are checked in each row, so a donut reward that grew the burger pool would show.
    EXPECT_EQ(g->prefs.GetInt("RecipeRange"), c.donutPool);
    EXPECT_EQ(g->prefs.GetInt("RecipeRangeBurger"), c.burgerPool);
    // The buttons pick up the new level as frames run, not inside `Reward`.
    g.Frames(2);
    EXPECT_TRUE(g.Usable(burger, before + 1));
  }
}

TEST(LevelSelection, TheBurgerEntryIsRevealedOnceTheShopOpens) {
  test::Frontend g(Stored({{"UNLOCKED_LEVELS", 10}, {"UNLOCKED_LEVELS_BURGER", 1}}));
  g.OpenSelection();
  SelectionScene* s = g.Selection();
  // The screen records that the shop was revealed, and the clean store at the end shows the record
  // was written out.
  EXPECT_EQ(g->prefs.GetInt("BurgerSceneOpened"), 1);
  EXPECT_EQ(s->Burger->GetComponent<Image>()->color, Color(1, 1, 1, 1));
  EXPECT_TRUE(s->Burger->GetComponent<TweenScale>()->IsEnabled());
  auto* slide = s->Owner().Find("_UI/UI_Behind/Scroll View/Viewport/Content")->GetComponent<TweenPosition>();
  EXPECT_TRUE(slide->IsEnabled());
  EXPECT_TRUE(g.Usable(kBurger, 1));
  EXPECT_TRUE(g.Highlighted(kBurger, 1));
  EXPECT_FALSE(g->prefs.Dirty());

  // Every later visit reveals it again.
  g.BackKey();
  g.OpenSelection();
  EXPECT_EQ(g.Selection()->Burger->GetComponent<Image>()->color, Color(1, 1, 1, 1));
  EXPECT_TRUE(g.Selection()->Burger->GetComponent<TweenScale>()->IsEnabled());
}

TEST(LevelSelection, TheFirstVisitWritesTheStoreOnceInTheFrameItOpens) {
  test::Frontend g;
  g.Frames(2);
  // The main menu's own writes must be finished, or they would be counted as the selection's.
  ASSERT_FALSE(g->prefs.Dirty());
  int before = g->prefs.FlushWrites();
  // The selection screen and its twenty level buttons each ask for a flush
  // as they start, all in the frame after the press.
  g.MainMenu()->Owner().Find("Play")->GetComponent<Button>()->Press();
  // The button is pressed directly because the fixture's `Press` runs two frames and would hide
  // which one wrote. The counts are running totals, so 1, 1, 1 means one write in the first frame
  // and none in the next two.
  std::vector<int> writes;
  for (int frame = 0; frame < 3; ++frame) {
    g.Frames(1);
    writes.push_back(g->prefs.FlushWrites() - before);
  }
  EXPECT_EQ(writes, (std::vector<int>{1, 1, 1})) << "one write, in the frame the screen opened, and none after";
  EXPECT_FALSE(g->prefs.Dirty());
  PrefStore disk(g->prefs.File(), g->log);
  disk.Load();
  EXPECT_TRUE(disk.HasKey("10Unlock_Level")) << "the new level keys went out with that write";
}

TEST(LevelSelection, AnIdleScreenWritesNothingToDisk) {
  test::Frontend g;
  g.OpenSelection();
  // Lets the opening finish its writes, so the three seconds after it measure the idle screen
  // alone.
  g.Frames(5);
  int writes = g->prefs.FlushWrites();
  g.Seconds(3);
  EXPECT_EQ(g->prefs.FlushWrites(), writes);
  // A change while it is open is written by the next refresh.
  g->prefs.SetInt("TotalCoins", 9);
  g.Frames(1);
  EXPECT_EQ(g->prefs.FlushWrites(), writes + 1);
}

TEST(LevelSelection, BackUnwindsToAFreshMainMenu) {
  test::Frontend g;
  g.OpenSelection();
  // Builds the stack of a player who went into a shop and out again: menu, selection, shop,
  // selection. One Back must drop all three upper entries, not just the top one.
  g.Menus().PushMenu(GS::GamePlayScene);
  g.Menus().PushMenu(GS::SelectionScene);
  g.Frames(2);
  g.BackKey();
  EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
  EXPECT_NE(g.MainMenu(), nullptr);
  EXPECT_EQ(g.Selection(), nullptr);
}

TEST(LevelSelection, TheBackButtonDoesWhatTheBackKeyDoes) {
  test::Frontend g;
  SelectionScene* s = g.OpenSelection();
  ASSERT_TRUE(g.Press(s, "_UI/TopBar/BackButton"));
  EXPECT_EQ(g.Stack(), std::vector<GS>{GS::MainMenuScene});
}

TEST(LevelSelection, ALevelButtonOpensItsShopWithTheButtonRemembered) {
  for (bool burger : {kDonut, kBurger}) {
    test::Frontend g(Stored({{"UNLOCKED_LEVELS", 10}, {"UNLOCKED_LEVELS_BURGER", 3}}));
    g.OpenSelection();
    g.Ads().ClearRequests();
    g->ClearSoundLog();
    LevelButton* three = g.Level(burger, 3);
    // The reference is taken before the press, while the selection that owns the button is sure to
    // exist.
    Ref<SceneObject> pressed = &three->Owner();
    // Pressed without running frames, so the checks up to the sound see what the click does at
    // once. The stack already holds the shop while its screen starts a frame later.
    three->GetComponent<Button>()->Press();
    GS shop = burger ? GS::BurgerScene : GS::GamePlayScene;
    EXPECT_EQ(g.Stack(), (std::vector<GS>{GS::MainMenuScene, GS::SelectionScene, shop}));
    EXPECT_EQ(GameManager::Instance(*g)->selectedLevel, pressed);
    EXPECT_EQ(three->levelNumber, 3);
    // Only the donut shop's button asks for the rectangle banner.
    EXPECT_EQ(g.Requested("ShowRectBanner BottomRight"), !burger);
    EXPECT_EQ(g.Sounds("oneshot"), std::vector<std::string>{"button_click"});
    // The shop starts before the selection it replaces is gone.
    g.Frames(1);
    EXPECT_NE(g.Menus().LiveMenu(shop), nullptr);
    EXPECT_EQ(g.Selection(), nullptr);
  }
}

TEST(LevelSelection, CustomerCountsRiseGentlyFromLevelOneToTen) {
  test::Frontend g;
  g.OpenSelection();
  for (bool burger : {kDonut, kBurger}) {
    int previous = 0;
    for (int n = 1; n <= 10; ++n) {
      LevelButton* b = g.Level(burger, n);
      ASSERT_NE(b, nullptr) << n;
      EXPECT_EQ(b->levelNumber, n);
      if (n == 1)
        EXPECT_GE(b->totalCustomersInLevel, 2);
      else
        EXPECT_TRUE(b->totalCustomersInLevel == previous || b->totalCustomersInLevel == previous + 1)
            << (burger ? "burger" : "donut") << " level " << n;
      previous = b->totalCustomersInLevel;
    }
    EXPECT_LE(previous, 10);
  }
}

}  // namespace
}  // namespace snack
