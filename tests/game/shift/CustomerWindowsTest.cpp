#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shift/ShiftScene.h"

namespace snack::test {
namespace {

// A shift of one shop at a level, set up and started by the briefing's play
// control; `played` is the game time of that press.
struct ShiftWindows : ::testing::Test {
  ShiftScene scene{Shop::Donut};
  // Null until Play sets it; the helpers below dereference it without a check.
  ShiftController* shift = nullptr;
  Ticks played = 0;
  Ticks playedReal = 0;

  void Play(int level, int customers) {
    scene.SelectLevel(level, customers);
    shift = &scene.Start();
    played = scene.GameNow();
    playedReal = scene.RealNow();
    shift->setUp.OnPlay();
  }
  GameManager& gm() { return *scene.gm; }
  int Arrived() { return LabelInt(shift->customersServed); }
  // Runs frames until `done` holds (at most `limit` game seconds); the game
  // time since play when it first held.
  template <class F>
  std::optional<Ticks> RunUntil(F done, double limit = 400) {
    while (scene.GameNow() - played < SecondsToTicks(limit)) {
      scene.Frame();
      if (done()) return scene.GameNow() - played;
    }
    return std::nullopt;
  }
  float Patience(int window) {
    Ref<SceneObject> ShiftController::*bars[3] = {&ShiftController::rightCustomerTimer,
                                                  &ShiftController::middleCustomerTimer,
                                                  &ShiftController::leftCustomerTimer};
    return ImageOf(shift->*bars[window])->FillAmount();
  }
};

TEST_F(ShiftWindows, UnservedCustomerLeavesExactly47Point2SecondsAfterArrival) {
  Play(1, 1);
  ASSERT_TRUE(gm().rightWindowEngaged);
  ASSERT_EQ(shift->inLevelServedCustomers, 1);
  // The count is 1 while the customer waits and drops to 0 on leaving unserved, so it marks the
  // moment of the leave.
  auto left = RunUntil([&] { return shift->inLevelServedCustomers == 0; });
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(*left, SecondsToTicks(47.2));
  SceneObject& slot = *shift->customers[0];
  // Tween 1 on the slot is the walk-out; tween 0 is the walk-in.
  EXPECT_TRUE(PositionTween(slot, 1)->IsEnabled()) << "the walk-out plays";
  EXPECT_FALSE(shift->rightWindowRecipe->ActiveSelf());
  EXPECT_FALSE(slot.Find("ProgressBar")->ActiveSelf());
  EXPECT_EQ(Patience(0), 1.0f) << "the bar is refilled for the next customer";
  EXPECT_TRUE(gm().rightWindowEngaged) << "the window stays taken until its refill";
  EXPECT_TRUE(shift->IsInvoking("CallRandomCustomerOnRight"));
}

// A cookie fills the bar again, and the countdown starts over from full: the
// customer given one 40 s after arriving (just after a step) waits 455 more
// steps and leaves at the one after them, 45.6 s later.
TEST_F(ShiftWindows, ACookieStartsTheCountdownOverFromAFullBar) {
  Play(1, 1);
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(40); });
  ASSERT_LT(Patience(0), 0.2f);
  shift->serving.IncreaseTimeWithCookie(shift->rightWindowRecipe);
  EXPECT_EQ(Patience(0), 1.0f);
  auto left = RunUntil([&] { return shift->inLevelServedCustomers == 0; });
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(*left, SecondsToTicks(40 + 45.6));
}

// The steps that empty a bar are a whole number in each shop's rules; it has
// to agree with the share a step takes, or the wait would not be what the
// rules' comment adds up to.
TEST(CustomerRules, ThePatienceStepsAreTheLeastThatEmptyAFullBar) {
  for (const ShopRules* rules : {&kDonutShop, &kBurgerShop}) {
    const CustomerRules& c = rules->customers;
    EXPECT_GE(static_cast<double>(c.patienceSteps) * c.patiencePerStep, 1.0) << rules->name;
    EXPECT_LT(static_cast<double>(c.patienceSteps - 1) * c.patiencePerStep, 1.0) << rules->name;
  }
}

// With 20 s played, 30 s paused and the remaining 27.2 s played, game time reaches 47.2 s while
// real time reaches 77.2 s.
TEST_F(ShiftWindows, PauseDelaysTheLeaveByExactlyThePause) {
  Play(1, 1);
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(20); });
  float before = Patience(0);
  shift->setUp.OnPause();
  EXPECT_EQ(scene.e.time.TimeScale(), 0.0f);
  // RunUntil would not serve here, since it waits on the game clock, which the zero time scale
  // holds still.
  scene.t.Run(30);
  EXPECT_EQ(Patience(0), before) << "the bar stands still while paused";
  EXPECT_EQ(shift->inLevelServedCustomers, 1);
  shift->setUp.OnResume();
  auto left = RunUntil([&] { return shift->inLevelServedCustomers == 0; });
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(*left, SecondsToTicks(47.2));
  EXPECT_EQ(scene.RealNow() - playedReal, SecondsToTicks(77.2));
}

TEST_F(ShiftWindows, WindowsFillAtZeroSixAndEightSeconds) {
  Play(5, 6);
  EXPECT_TRUE(gm().rightWindowEngaged);
  EXPECT_EQ(Arrived(), 1);
  auto middle = RunUntil([&] { return gm().middleWindowEngaged; });
  // This continues from the frame where the middle window filled, but the result is still measured
  // from play, hence 8 s and not 2 s.
  auto left = RunUntil([&] { return gm().leftWindowEngaged; });
  ASSERT_TRUE(middle && left);
  EXPECT_EQ(*middle, SecondsToTicks(6));
  EXPECT_EQ(*left, SecondsToTicks(8));
  EXPECT_EQ(Arrived(), 3);
  // Both fields describe the latest window filled, here the left one with index 2.
  EXPECT_EQ(shift->customerWindowName, "Left");
  EXPECT_EQ(shift->windowsCounter, 2);
}

// Which delayed windows a level opens. The right window has no field because it fills at once on
// play.
struct OpenWindows {
  int level;
  bool middle;
  bool left;
};

class WindowsByLevel : public ShiftWindows, public ::testing::WithParamInterface<OpenWindows> {};

TEST_P(WindowsByLevel, DelayedArrivalsAreScheduledOnlyForOpenWindows) {
  // Five customers exceed the three windows, so an empty window can only come from the level.
  Play(GetParam().level, 5);
  EXPECT_EQ(shift->IsInvoking("CustomerAppearenceAfterInterval"), GetParam().middle);
  EXPECT_EQ(shift->IsInvoking("CustomerAppearenceAfterInterval2"), GetParam().left);
  // Nine seconds lies past both delayed arrivals, at 6 s and 8 s.
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(9); });
  EXPECT_EQ(gm().middleWindowEngaged, GetParam().middle);
  EXPECT_EQ(gm().leftWindowEngaged, GetParam().left);
}

// The levels sit at the edges of each range: 1 has the right window alone, 2 and 4 add the middle,
// 5 and 10 add the left.
INSTANTIATE_TEST_SUITE_P(Levels, WindowsByLevel,
                         ::testing::Values(OpenWindows{1, false, false}, OpenWindows{2, true, false},
                                           OpenWindows{4, true, false}, OpenWindows{5, true, true},
                                           OpenWindows{10, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(ShiftWindows, LevelsOutsideTheGameBringNobody) {
  for (int level : {0, 11}) {
    ShiftScene other{Shop::Burger};
    other.SelectLevel(level, 3);
    ShiftController& s = other.Start();
    s.setUp.OnPlay();
    other.t.Run(20);
    EXPECT_EQ(LabelInt(s.customersServed), 0) << "level " << level;
    EXPECT_FALSE(other.gm->rightWindowEngaged) << "level " << level;
    for (const char* call :
         {"CustomerAppearenceAfterInterval", "CustomerAppearenceAfterInterval2", "RightCustomerProgressBar"})
      EXPECT_FALSE(s.IsInvoking(call)) << "level " << level << ": " << call;
  }
}

// The first customer uses up the shift's total of one, so the calls due at 6 s and 8 s must
// neither fill a window nor schedule themselves again.
TEST_F(ShiftWindows, DelayedArrivalsFindTheShiftFullAndDoNothing) {
  Play(5, 1);
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(9); });
  EXPECT_EQ(Arrived(), 1);
  EXPECT_FALSE(gm().middleWindowEngaged);
  EXPECT_FALSE(gm().leftWindowEngaged);
  EXPECT_FALSE(shift->IsInvoking("CustomerAppearenceAfterInterval"));
}

// The extra selector call at 3 s leaves a second middle arrival pending, due at 9 s with the same
// six-second delay. The arrival at 6 s has to cancel it, and running to 12 s shows that no third
// customer came from it.
TEST_F(ShiftWindows, OnePendingDelayedArrivalFillsTheWindowAndCancelsTheOthers) {
  Play(2, 5);
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(3); });
  shift->windows.RandomCustomerSelector();  // the Right window is taken: only Middle is scheduled again
  EXPECT_EQ(Arrived(), 1);
  auto middle = RunUntil([&] { return gm().middleWindowEngaged; });
  ASSERT_TRUE(middle.has_value());
  EXPECT_EQ(*middle, SecondsToTicks(6));
  EXPECT_FALSE(shift->IsInvoking("CustomerAppearenceAfterInterval"));
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(12); });
  EXPECT_EQ(Arrived(), 2);
}

TEST_F(ShiftWindows, SevenArrivalsCycleThroughTheSixCharacters) {
  Play(5, 7);
  std::vector<int> characters;
  int seen = 0;
  // The arrival count is checked before the first frame to catch the customer who came during
  // Play, and on each frame after that because windowsCounter keeps just the latest window.
  while (seen < 7 && scene.GameNow() - played < SecondsToTicks(400)) {
    if (Arrived() > seen) {
      // The window just filled is the one windowsCounter names.
      characters.push_back(shift->windows.CharacterOn(shift->windowsCounter));
      ++seen;
    }
    scene.Frame();
  }
  EXPECT_EQ(characters, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
  // The seventh customer used character 0 again, so the next turn is character 1.
  EXPECT_EQ(shift->customerTurn, 1);
}

TEST_F(ShiftWindows, ArrivalShowsTheCharacterAndStartsItsBlinkAndPatience) {
  Play(2, 4);
  SceneObject& slot = *shift->customers[0];
  // In a character's sprite set, index 0 is the body and 1 to 3 are the faces: open, half closed,
  // closed.
  EXPECT_EQ(ShiftScene::ImageOf(&slot)->sprite, scene.characters[0][0]);
  EXPECT_EQ(ShiftScene::ImageOf(slot.Find("Face"))->sprite, scene.characters[0][1]);
  EXPECT_TRUE(PositionTween(slot, 0)->IsEnabled()) << "the walk-in plays";
  EXPECT_TRUE(shift->IsInvoking("C_one_EyesBlinkCharacterOne"));
  EXPECT_TRUE(shift->IsInvoking("RightCustomerProgressBar"));
  RunUntil([&] { return gm().middleWindowEngaged; });
  EXPECT_EQ(shift->windows.CharacterOn(1), 1);
  EXPECT_TRUE(shift->IsInvoking("C_two_EyesBlinkCharacterTwo"));
  EXPECT_TRUE(shift->IsInvoking("MiddleCustomerProgressBar"));
}

TEST_F(ShiftWindows, FaceBlinksOpenHalfClosedOnTheDesignedHolds) {
  Play(1, 1);
  Image* face = ShiftScene::ImageOf(shift->customers[0]->Find("Face"));
  const auto& s = scene.characters[0];
  std::vector<std::pair<Ticks, int>> changes;
  // Starting from the arrival face keeps the initial open eyes out of the recorded changes.
  Sprite last = face->sprite;
  RunUntil(
      [&] {
        if (!(face->sprite == last)) {
          last = face->sprite;
          for (int f = 1; f <= 3; ++f)
            if (face->sprite == s[static_cast<size_t>(f)]) changes.emplace_back(scene.GameNow() - played, f);
        }
        return changes.size() >= 5;
      },
      20);
  // The holds follow from the differences: open for 2 s after arrival, half closed 0.2 s, closed 2
  // s, open 3 s, then half closed 0.2 s again.
  std::vector<std::pair<Ticks, int>> expected = {{SecondsToTicks(2.0), 2},
                                                 {SecondsToTicks(2.2), 3},
                                                 {SecondsToTicks(4.2), 1},
                                                 {SecondsToTicks(7.2), 2},
                                                 {SecondsToTicks(7.4), 3}};
  EXPECT_EQ(changes, expected);
}

TEST_F(ShiftWindows, BlinkLoopEndsWhenAnotherFaceIsOnTheSlot) {
  Play(1, 1);
  Image* face = ShiftScene::ImageOf(shift->customers[0]->Find("Face"));
  // The blink due at 2 s finds a face of character 3 where it expects character 0. It must leave
  // that sprite alone and not reschedule itself.
  face->sprite = scene.characters[3][1];
  RunUntil([&] { return scene.GameNow() - played >= SecondsToTicks(3); });
  EXPECT_FALSE(shift->IsInvoking("C_one_EyesBlinkCharacterOne"));
  EXPECT_EQ(face->sprite, scene.characters[3][1]);
}

TEST_F(ShiftWindows, EveryBlinkNameDrivesItsOwnSlotAndCharacter) {
  Play(1, 1);
  for (int w = 0; w < 3; ++w) {
    for (int ch = 0; ch < 6; ++ch) {
      Image* face = ShiftScene::ImageOf(shift->customers[static_cast<size_t>(w)]->Find("Face"));
      // Each blink call starts from its own character's open face; otherwise the loop would end
      // instead of moving on to half closed.
      face->sprite = scene.characters[static_cast<size_t>(ch)][1];
      std::string name = CustomerWindows::BlinkName(w, ch);
      std::string error;
      ASSERT_TRUE(scene.e.CallMethod(*shift, name, Arg{}, &error)) << error;
      EXPECT_EQ(face->sprite, scene.characters[static_cast<size_t>(ch)][2]) << name;
      EXPECT_TRUE(shift->IsInvoking(name)) << name;
    }
  }
  EXPECT_EQ(CustomerWindows::BlinkName(1, 2), "C_two_EyesBlinkCharacterThree");
}

TEST_F(ShiftWindows, ResetCustomerClearsTheSlotAndSchedulesItsRefill) {
  Play(7, 3);
  SceneObject& slot = *shift->customers[0];
  CustomerProperties& props = ShiftScene::Props(*shift, 0);
  ASSERT_EQ(ShiftScene::Recipe(*shift, 0).size(), 3u);
  // The bar is shown partly empty and the counts are set by hand so that each reset has a visible
  // effect.
  slot.Find("ProgressBar")->SetActive(true);
  ShiftScene::ImageOf(slot.Find("ProgressBar/Bar"))->SetFillAmount(0.4f);
  props.recipeTypeTwoCount = 1;
  props.recipeTypeThreeCount = 2;
  // Cancelling first proves that the refill seen below was scheduled by ResetCustomer.
  shift->CancelInvoke("CallRandomCustomerOnRight");
  shift->windows.ResetCustomer(&slot);
  EXPECT_EQ(ShiftScene::ImageOf(slot.Find("ProgressBar/Bar"))->FillAmount(), 1.0f);
  EXPECT_FALSE(slot.Find("ProgressBar")->ActiveSelf());
  EXPECT_TRUE(ShiftScene::Recipe(*shift, 0).empty());
  for (const auto& root : props.itemRoots)
    for (int c = 0; c < kItemKinds; ++c) EXPECT_FALSE(root->GetChild(c)->ActiveSelf());
  EXPECT_EQ(props.recipeValue, 0);
  EXPECT_EQ(props.recipeTypeTwoCount, 0);
  EXPECT_EQ(props.recipeTypeThreeCount, 2) << "only the two-item count is reset";
  EXPECT_TRUE(shift->IsInvoking("CallRandomCustomerOnRight"));
  EXPECT_FALSE(shift->IsInvoking("CallRandomCustomerOnMiddle"));
}

// The refill is chosen by the object's name, so an object not named like a customer slot gets
// none.
TEST_F(ShiftWindows, ResetOfAnObjectWithAnotherNameSchedulesNoRefill) {
  Play(1, 1);
  shift->CancelInvoke("CallRandomCustomerOnRight");
  SceneObject* stranger = scene.e.CreateObject("Stranger");
  shift->windows.ResetCustomer(stranger);
  for (const char* refill : {"CallRandomCustomerOnRight", "CallRandomCustomerOnMiddle", "CallRandomCustomerOnLeft"})
    EXPECT_FALSE(shift->IsInvoking(refill)) << refill;
}

TEST_F(ShiftWindows, RefillHidesTheTicksFreesTheWindowAndBringsTheNextCustomer) {
  Play(1, 2);
  CustomerProperties& props = ShiftScene::Props(*shift, 0);
  for (const auto& tick : props.matchedTicks) tick->SetActive(true);
  shift->windows.ResetCustomer(shift->customers[0]);
  std::string error;
  // Calling the refill directly skips its delay. The window is freed and taken again within this
  // one call, so the arrival count and the character, not the engaged flag, show that the customer
  // changed.
  ASSERT_TRUE(scene.e.CallMethod(*shift, "CallRandomCustomerOnRight", Arg{}, &error)) << error;
  for (const auto& tick : props.matchedTicks) EXPECT_FALSE(tick->ActiveSelf());
  EXPECT_TRUE(gm().rightWindowEngaged) << "the next customer took the window at once";
  EXPECT_EQ(Arrived(), 2);
  EXPECT_EQ(shift->windows.CharacterOn(0), 1);
}

TEST_F(ShiftWindows, ShiftEndsFourSecondsAfterTheLastCustomerLeaves) {
  std::vector<Ticks> ends;
  // The end is detected by its exact log line, so changing that text breaks this test. The sink is
  // added before Play so that an early end would be recorded too.
  scene.e.log.AddSink([&](LogLevel, std::string_view line) {
    if (line == "All Customers Are Served : GAME END ") ends.push_back(scene.GameNow() - played);
  });
  Play(2, 2);
  RunUntil([&] { return !ends.empty(); }, 120);
  // The condition never holds, so this runs on to 70 s after play and would catch a second end
  // being logged.
  RunUntil([&] { return false; }, 70);
  // Right leaves at 47.2 s, Middle (arrived at 6 s) at 53.2 s; its refill comes 4 s later.
  EXPECT_EQ(ends, std::vector<Ticks>{SecondsToTicks(57.2)});
  EXPECT_FALSE(gm().rightWindowEngaged || gm().middleWindowEngaged || gm().leftWindowEngaged);
  EXPECT_EQ(shift->inLevelServedCustomers, 0);
}

}  // namespace
}  // namespace snack::test
