#include "backends/web/PointerTranslator.h"

#include <gtest/gtest.h>

#include <vector>

namespace snack {
namespace {

using Kind = PointerTranslator::Kind;
using Device = PointerTranslator::Device;

struct Seen {
  InputEventType type;
  int pointer;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Take(PointerTranslator& t) {
  std::vector<Seen> out;
  for (const InputEvent& e : t.Take()) out.push_back({e.type, e.pointerId});
  return out;
}

constexpr auto Down = InputEventType::PointerDown;
constexpr auto Up = InputEventType::PointerUp;
constexpr auto Move = InputEventType::PointerMove;

TEST(PointerTranslator, TheMouseAndAPenArePointerZeroAndPressesPairUp) {
  PointerTranslator t;
  t.Handle(Kind::Up, Device::Mouse, 1, {10, 10});  // pressed outside the page
  t.Handle(Kind::Down, Device::Mouse, 1, {10, 10});
  t.Handle(Kind::Down, Device::Mouse, 1, {10, 10});  // a second press without a release
  t.Handle(Kind::Up, Device::Mouse, 1, {12, 10});
  t.Handle(Kind::Down, Device::Pen, 7, {30, 40});
  t.Handle(Kind::Cancel, Device::Pen, 7, {30, 40});  // the browser took it: a release
  EXPECT_EQ(Take(t), (std::vector<Seen>{{Down, 0}, {Up, 0}, {Down, 0}, {Up, 0}}));
}

TEST(PointerTranslator, FingersAreNumberedFromOneLowestFreeFirst) {
  PointerTranslator t;
  t.Handle(Kind::Down, Device::Touch, 31, {1, 1});
  t.Handle(Kind::Down, Device::Touch, 32, {2, 2});
  t.Handle(Kind::Down, Device::Touch, 33, {3, 3});
  t.Handle(Kind::Up, Device::Touch, 32, {2, 2});
  t.Handle(Kind::Down, Device::Touch, 34, {4, 4});  // takes 2, now free
  t.Handle(Kind::Cancel, Device::Touch, 31, {1, 1});
  t.Handle(Kind::Move, Device::Touch, 99, {5, 5});  // a finger never seen going down
  t.Handle(Kind::Up, Device::Touch, 31, {1, 1});    // already ended
  EXPECT_EQ(Take(t), (std::vector<Seen>{{Down, 1}, {Down, 2}, {Down, 3}, {Up, 2}, {Down, 2}, {Up, 1}}));
}

TEST(PointerTranslator, FingersBeyondTheLimitAreIgnoredAndTheMouseStaysApart) {
  PointerTranslator t;
  for (int i = 0; i < PointerTranslator::kMaxFingers + 2; ++i) t.Handle(Kind::Down, Device::Touch, 100 + i, {0, 0});
  t.Handle(Kind::Down, Device::Mouse, 1, {0, 0});
  std::vector<Seen> seen = Take(t);
  ASSERT_EQ(seen.size(), static_cast<size_t>(PointerTranslator::kMaxFingers + 1));
  EXPECT_EQ(seen.back(), (Seen{Down, 0}));
  EXPECT_EQ(seen[PointerTranslator::kMaxFingers - 1], (Seen{Down, PointerTranslator::kMaxFingers}));
}

TEST(PointerTranslator, MovesOfOnePointerMergeIntoTheLastUntilSomethingElseHappens) {
  PointerTranslator t;
  t.Handle(Kind::Move, Device::Mouse, 1, {1, 1});
  t.Handle(Kind::Move, Device::Mouse, 1, {2, 2});
  t.Handle(Kind::Down, Device::Touch, 5, {9, 9});
  t.Handle(Kind::Move, Device::Touch, 5, {8, 8});
  t.Handle(Kind::Move, Device::Mouse, 1, {3, 3});
  std::vector<InputEvent> events = t.Take();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].screen, (Vec2{2, 2}));
  EXPECT_EQ(events[2].pointerId, 1);
  EXPECT_EQ(events[3].screen, (Vec2{3, 3}));
  EXPECT_TRUE(t.Take().empty());
}

}  // namespace
}  // namespace snack
