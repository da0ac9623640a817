/*
 * Runs a countdown clock and compares the two labels with the time that should be left. Waking the
 * object starts the clock, so the scene sets the labels and starting values while it sleeps. A
 * minute lasts `FromSecs` seconds, and the seconds label shows the remainder rounded down. Most
 * tests stop half a second away from a change, so that a frame more or less cannot alter the
 * reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/presentation/InverseDigitalClock.h"
#include "game/presentation/PresentationScene.h"

namespace snack::test {
namespace {

struct ClockScene : PresentationScene {
  InverseDigitalClock* clock;
  Text* mins;
  Text* secs;
  ClockScene(int fromMins, int fromSecs) {
    SceneObject* o = MakeAsleep("clock");
    mins = Add<Text>(Make("Mins", o));
    secs = Add<Text>(Make("Secs", o));
    clock = Add<InverseDigitalClock>(o);
    clock->Mins = mins;
    clock->Secs = secs;
    clock->FromMins = fromMins;
    clock->FromSecs = fromSecs;
    o->SetActive(true);
  }
  std::string Shown() const { return mins->text + ":" + secs->text; }
  // What the clock shows, frame by frame, each change once.
  std::vector<std::string> Watch(double seconds) {
    // Repeats are dropped but order is kept, so a skipped or returning reading would show up in
    // the list. The empty check has to come first, as back() needs an element.
    std::vector<std::string> seen;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      Frames(1);
      if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    return seen;
  }
};

TEST(InverseDigitalClock, NumbersBelowTenGetALeadingZero) {
  // Two digits are a minimum width, so 123 is not cut.
  const std::pair<int, const char*> cases[] = {{0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {59, "59"}, {123, "123"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(InverseDigitalClock::TwoDigits(n), text) << n;
}

TEST(InverseDigitalClock, TheLastMinuteRunsOutAndTheClockStopsAtZeroZero) {
  ClockScene s(1, 59);
  EXPECT_FALSE(s.clock->STOP_WATCH) << "running from the moment it is enabled";
  EXPECT_EQ(s.clock->initMins, 1);
  EXPECT_EQ(s.mins->text, "01");
  // The first frame already takes a little off 59, so each minute reads from 58 down to 00. Two
  // minutes make 118 readings in 118 s, and 125 s of watching covers them.
  std::vector<std::string> expected;
  for (const char* m : {"01", "00"})
    for (int sec = 58; sec >= 0; --sec) expected.push_back(std::string(m) + ":" + InverseDigitalClock::TwoDigits(sec));
  EXPECT_EQ(s.Watch(125), expected);
  EXPECT_TRUE(s.clock->STOP_WATCH);
  EXPECT_EQ(s.Shown(), "00:00");
  // `FromMins` counts the minutes left and drops below zero when the last one has run out.
  EXPECT_EQ(s.clock->FromMins, -1);
  s.Watch(5);
  EXPECT_EQ(s.Shown(), "00:00") << "and stays there";
}

TEST(InverseDigitalClock, EachMinuteLastsFromSecsSeconds) {
  ClockScene s(2, 60);
  // 0.5 s of the minute remain, which reads 00. One second later 59.5 s of the next minute remain,
  // which reads 59.
  s.RunFor(59.5);
  EXPECT_EQ(s.Shown(), "02:00");
  s.RunFor(1.0);
  EXPECT_EQ(s.Shown(), "01:59");
  s.RunFor(120);
  EXPECT_EQ(s.Shown(), "00:00");
  EXPECT_TRUE(s.clock->STOP_WATCH);
}

TEST(InverseDigitalClock, ItStandsStillWhileGameTimeIsFrozen) {
  ClockScene s(0, 30);
  s.RunFor(10.5);
  EXPECT_EQ(s.Shown(), "00:19");
  s.e().time.SetTimeScale(0);
  s.RunFor(20);
  EXPECT_EQ(s.Shown(), "00:19");
  s.e().time.SetTimeScale(1);
  s.RunFor(5);
  EXPECT_EQ(s.Shown(), "00:14");
}

TEST(InverseDigitalClock, ResetInitialRestartsTheMinuteAndReEnablingRestartsTheClock) {
  ClockScene s(3, 59);
  s.RunFor(20.5);
  EXPECT_EQ(s.Shown(), "03:38");
  std::string error;
  ASSERT_TRUE(s.e().CallMethod(*s.clock, "ResetInitial", {}, &error)) << error;
  s.Frames(1);
  EXPECT_EQ(s.Shown(), "03:58");
  // 60 s outlast the 59 s minute, so the minutes fall from 3 to 2. Switching the object off and on
  // keeps that 2 and restarts only the seconds.
  s.RunFor(60);
  EXPECT_EQ(s.mins->text, "02");
  SceneObject& o = s.clock->Owner();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(s.clock->currentDifference, -2);
  s.Frames(1);
  EXPECT_EQ(s.Shown(), "02:58") << "a fresh minute of the minutes left";
}

TEST(InverseDigitalClock, WithoutLabelsItStillCountsDown) {
  PresentationScene s;
  SceneObject* o = s.MakeAsleep("clock");
  auto* clock = s.Add<InverseDigitalClock>(o);
  // Minutes of two seconds let the clock run out within the 5 s below.
  clock->FromSecs = 2;
  o->SetActive(true);
  s.RunFor(5);
  EXPECT_TRUE(clock->STOP_WATCH);
}

}  // namespace
}  // namespace snack::test
