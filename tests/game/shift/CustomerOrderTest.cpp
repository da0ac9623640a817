#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TweenPosition.h"
#include "game/GameTypes.h"
#include "game/frame/GameManager.h"
#include "game/shift/CustomerOrder.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/CustomerReverse.h"
#include "game/shift/ItemName.h"
#include "support/TestEngine.h"

namespace snack::test {
namespace {

struct CustomerOrderList : ::testing::Test {
  TestEngine t;
  CustomerOrder* order = nullptr;
  void SetUp() override {
    RegisterGameTypes(t->registry);
    order = t->CreateObject("CustomerOrder")->AddComponent<CustomerOrder>();
    t->Frame(kTicksPerSecond / 60);
  }
  // Writes the list directly, without going through addCustomer, so a case can start from any
  // state. Zero marks a free place, so the counter has to equal the number of nonzero entries: {1,
  // 2, 0} gives 2.
  void Fill(std::vector<int32_t> entries) {
    order->Order = entries;
    order->counter = 0;
    for (int32_t e : entries)
      if (e != 0) ++order->counter;
  }
};

TEST_F(CustomerOrderList, ArrivalsAreListedOldestFirst) {
  EXPECT_EQ(CustomerOrder::Instance(*t), order);
  EXPECT_EQ(order->counter, 0);
  order->addCustomer(2);
  order->addCustomer(1);
  order->addCustomer(3);
  EXPECT_EQ(order->Order, (std::vector<int32_t>{2, 1, 3}));
  EXPECT_EQ(order->counter, 3);
}

TEST_F(CustomerOrderList, ALeavingCustomerIsRemovedAndTheOthersMoveUp) {
  struct Case {
    std::vector<int32_t> before;
    int leaving;
    std::vector<int32_t> after;
    int counter;
  };
  for (const Case& c :
       {Case{{1, 2, 3}, 2, {1, 3, 0}, 2}, Case{{1, 2, 0}, 3, {2, 0, 0}, 1}, Case{{3, 1, 2}, 3, {1, 2, 0}, 2},
        Case{{1, 2, 3}, 3, {1, 2, 0}, 2}, Case{{2, 0, 0}, 2, {0, 0, 0}, 0}, Case{{0, 0, 0}, 1, {0, 0, 0}, 0}}) {
    Fill(c.before);
    order->DoneCustomer(c.leaving);
    EXPECT_EQ(order->Order, c.after) << "DoneCustomer(" << c.leaving << ")";
    EXPECT_EQ(order->counter, c.counter) << "DoneCustomer(" << c.leaving << ")";
  }
}

TEST_F(CustomerOrderList, TheListIsCalledFromTheScenesTweenListeners) {
  std::string error;
  // The methods are looked up by their names as strings, so renaming one in C++ without its
  // registration fails here, not at compile time.
  ASSERT_TRUE(t->CallMethod(*order, "addCustomer", Arg{int32_t{3}}, &error)) << error;
  ASSERT_TRUE(t->CallMethod(*order, "addCustomer", Arg{int32_t{1}}, &error)) << error;
  ASSERT_TRUE(t->CallMethod(*order, "DoneCustomer", Arg{int32_t{3}}, &error)) << error;
  EXPECT_EQ(order->Order, (std::vector<int32_t>{1, 0, 0}));
}

TEST_F(CustomerOrderList, AFourthArrivalIsRefusedWithAWarningInsteadOfWritingPastTheList) {
  Fill({1, 2, 3});
  order->addCustomer(1);
  EXPECT_EQ(order->Order, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(order->counter, 3);
  auto lines = t->log.Recent(LogLevel::Warning);
  // Must stop the test when it fails, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().second.find("addCustomer(1)"), std::string::npos) << lines.back().second;
  EXPECT_NE(lines.back().second.find("CustomerOrder"), std::string::npos) << "names the object";
}

TEST(CustomerReverse, TheSlotFlipsOnEveryFrameOfItsWalkOutOnly) {
  TestEngine t;
  RegisterGameTypes(t->registry);
  SceneObject* slot = t->CreateObject("CustomerOne");
  slot->SetActive(false);
  auto* walkIn = slot->AddComponent<TweenPosition>();
  auto* walkOut = slot->AddComponent<TweenPosition>();
  // Both tweens get the same settings, so only the order in which they were added tells the
  // walk-in from the walk-out.
  for (TweenPosition* tw : {walkIn, walkOut}) {
    tw->SetEnabled(false);
    tw->duration = 0.1f;
  }
  slot->AddComponent<CustomerReverse>();
  slot->SetActive(true);
  t->Frame(kTicksPerSecond / 60);
  walkIn->PlayForward();
  // Half of the 0.1 s walk, so the scale is read while the walk-in is still under way.
  t.Run(0.05);
  EXPECT_EQ(slot->localScale.x, 1.0f) << "the walk-in does not flip";
  walkOut->PlayForward();
  std::vector<float> signs;
  // Four frames of 1/60 s take about 0.067 s, which keeps every sample inside the 0.1 s walk-out.
  for (int i = 0; i < 4; ++i) {
    t->Frame(kTicksPerSecond / 60);
    signs.push_back(slot->localScale.x);
  }
  EXPECT_EQ(signs, (std::vector<float>{-1, 1, -1, 1}));
  t.Run(0.2);
  // Either sign is accepted here; only a change after the walk has ended counts as a failure.
  float settled = slot->localScale.x;
  t.Run(0.1);
  EXPECT_EQ(slot->localScale.x, settled) << "no flipping once the walk-out ended";
}

struct RandomRecipe : ::testing::Test {
  TestEngine t;
  GameManager* gm = nullptr;
  CustomerProperties* props = nullptr;
  void SetUp() override {
    RegisterGameTypes(t->registry);
    gm = t->CreateObject("GameManager")->AddComponent<GameManager>();
    SceneObject* slot = t->CreateObject("CustomerOne");
    props = slot->AddComponent<CustomerProperties>();
    for (int p = 0; p < kRecipePlaces; ++p) {
      SceneObject* root = t->CreateObject("Place" + std::to_string(p), slot);
      for (int i = 0; i < kItemKinds; ++i) {
        SceneObject* picture = t->CreateObject("Item" + std::to_string(i), root);
        picture->SetActive(false);
        // The value follows from the sibling index, so a sum can be traced to its pictures: items
        // 0 and 4 give 10 + 14 = 24.
        picture->AddComponent<ItemName>()->value = 10 + i;
      }
      props->itemRoots[static_cast<size_t>(p)] = root;
    }
    t->Frame(kTicksPerSecond / 60);
  }
  // Lists the filled places in ascending order, the same order the expected lists use.
  std::vector<int> Shown() {
    std::vector<int> places;
    for (int p = 0; p < kRecipePlaces; ++p)
      if (props->selectedItems[static_cast<size_t>(p)]) places.push_back(p);
    return places;
  }
};

TEST_F(RandomRecipe, OwnLevelBandsAndPoolsDecideTheSlotsRecipe) {
  struct Case {
    int level;
    std::vector<int> places;
    int pool;
    int recipeType;
  };
  // The levels sit at the edges of the bands: 1 and 2, 3 and 5, 6 and 10. Level 11 lies past the
  // last band, so no place is filled and recipeType keeps the 0 set below.
  for (const Case& c : {Case{1, {0}, 5, 1}, Case{2, {0}, 5, 1}, Case{3, {1, 2}, 5, 2}, Case{5, {1, 2}, 5, 2},
                        Case{6, {3, 4, 5}, 7, 3}, Case{10, {3, 4, 5}, 7, 3}, Case{11, {}, 0, 0}}) {
    // Clears what the previous level selected; otherwise its places would still show up in
    // Shown().
    for (auto& s : props->selectedItems) s = nullptr;
    gm->recipeType = 0;
    gm->currentLevel = c.level;
    int draws = 0;
    for (int round = 0; round < 30; ++round) {
      props->GenerateRandomRecipe();
      EXPECT_EQ(Shown(), c.places) << "level " << c.level;
      int32_t sum = 0;
      for (int p : c.places) {
        SceneObject* picture = props->selectedItems[static_cast<size_t>(p)].get();
        EXPECT_TRUE(picture->ActiveSelf());
        EXPECT_LT(picture->SiblingIndex(), c.pool) << "level " << c.level;
        sum += picture->GetComponent<ItemName>()->value;
        ++draws;
      }
      if (!c.places.empty()) {
        EXPECT_EQ(props->recipeValue, sum) << "level " << c.level;
      }
    }
    EXPECT_EQ(gm->recipeType, c.recipeType) << "level " << c.level;
    EXPECT_EQ(draws, 30 * static_cast<int>(c.places.size()));
  }
}

}  // namespace
}  // namespace snack::test
