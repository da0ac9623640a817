/*
 * Plays tweens over simulated time and checks the position or scale they write to their object. A
 * tween keeps a factor from 0 to 1 that moves with time in the current direction, and its value
 * lies between `from` and `to` at that factor. Being enabled is what makes it run: the Play
 * methods switch it on, and a one-shot tween switches itself off at the end and calls onFinished.
 * Most tests use a slide of 100 units in one second, so x reads as a percentage of the way.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

class TweenTest : public ::testing::Test, public UiScene {
 protected:
  // A 1-second slide from x 0 to x 100, added stopped.
  TweenPosition* MakeSlide(SceneObject* o = nullptr) {
    if (!o) o = Make("panel");
    auto* tween = Add<TweenPosition>(o);
    // An enabled tween plays by itself once its object starts, so it is stopped before any frame
    // can run.
    tween->SetEnabled(false);
    tween->from = {0, 0, 0};
    tween->to = {100, 0, 0};
    tween->duration = 1;
    return tween;
  }
  float X(const Tween* t) const { return t->Owner().localPosition.x; }
};

TEST_F(TweenTest, PlaysForwardThenStopsItselfAndReportsOnce) {
  TweenPosition* tween = MakeSlide();
  auto* probe = Add<Probe>(&tween->Owner());
  tween->onFinished = CallHit(&tween->Owner());
  tween->PlayForward();
  RunFor(0.5);
  EXPECT_NEAR(X(tween), 50, 0.01);
  EXPECT_TRUE(tween->IsEnabled());
  // 1.1 s in all, past the end. The last frame must land on `to` exactly and not overshoot, hence
  // the exact comparison.
  RunFor(0.6);
  EXPECT_EQ(X(tween), 100);
  EXPECT_FALSE(tween->IsEnabled());
  EXPECT_EQ(probe->hits, 1);
  RunFor(1);
  EXPECT_EQ(probe->hits, 1);
}

TEST_F(TweenTest, PlayReverseGoesBackFromWhereItIs) {
  TweenPosition* tween = MakeSlide();
  // Sample moves the object and the factor without starting play, so PlayReverse sets off from
  // 0.75 and is at 0.5 after a quarter second.
  tween->Sample(0.75f);
  EXPECT_EQ(X(tween), 75);
  tween->PlayReverse();
  RunFor(0.25);
  EXPECT_NEAR(X(tween), 50, 0.01);
  RunFor(1);
  EXPECT_EQ(X(tween), 0);
  EXPECT_FALSE(tween->IsEnabled());
  EXPECT_TRUE(tween->IsReversed());
}

TEST_F(TweenTest, ResetToBeginningDependsOnTheDirection) {
  TweenPosition* tween = MakeSlide();
  tween->Sample(0.4f);
  tween->ResetToBeginning();
  EXPECT_EQ(tween->Factor(), 0);
  EXPECT_EQ(X(tween), 0);
  tween->PlayReverse();
  // The beginning is where play in the current direction starts: factor 0 going forward, 1 in
  // reverse.
  tween->ResetToBeginning();
  EXPECT_EQ(tween->Factor(), 1);
  EXPECT_EQ(X(tween), 100) << "applied at once, without waiting for a frame";
}

TEST_F(TweenTest, ResetAndPlayRepeatsTheWholeSlide) {
  TweenPosition* tween = MakeSlide();
  tween->PlayForward();
  RunFor(2);
  ASSERT_EQ(X(tween), 100);
  tween->ResetToBeginning();
  EXPECT_EQ(X(tween), 0);
  tween->PlayForward();
  RunFor(0.5);
  EXPECT_NEAR(X(tween), 50, 0.01);
}

TEST_F(TweenTest, RealTimeTweenMovesAtTimeScaleZeroAndGameTimeTweenWaits) {
  TweenPosition* menu = MakeSlide();
  menu->ignoreTimeScale = true;
  TweenPosition* world = MakeSlide();
  engine.time.SetTimeScale(0);
  menu->PlayForward();
  world->PlayForward();
  RunFor(0.5);
  EXPECT_NEAR(X(menu), 50, 0.01);
  EXPECT_EQ(X(world), 0);
  // 1.5 s of real time finish the menu's slide, while the other stays enabled and waits for game
  // time to move.
  RunFor(1);
  EXPECT_FALSE(menu->IsEnabled());
  EXPECT_TRUE(world->IsEnabled());
}

TEST_F(TweenTest, DelayHoldsTheStart) {
  TweenPosition* tween = MakeSlide();
  tween->delay = 0.5f;
  tween->PlayForward();
  RunFor(0.5);
  EXPECT_NEAR(X(tween), 0, 0.01);
  // One second in total: half of it is the delay, so only half of the slide has been played.
  RunFor(0.5);
  EXPECT_NEAR(X(tween), 50, 0.01);
}

TEST_F(TweenTest, EnabledInTheSceneItPlaysWhenItsObjectStarts) {
  SceneObject* o = Make("coin");
  auto* tween = Add<TweenScale>(o);
  tween->from = {0, 0, 0};
  tween->to = {2, 2, 2};
  Step();
  EXPECT_NEAR(o->localScale.x, 2.0 / 60, 1e-4) << "it starts at `from` and moves one frame";
  // Together with the single frame above this makes exactly half a second, so the scale is halfway
  // between 0 and 2.
  RunFor(0.5 - 1.0 / 60);
  EXPECT_NEAR(o->localScale.x, 1, 0.01);
  RunFor(0.6);
  EXPECT_EQ(o->localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, SeveralTweensOfOneTypeKeepTheirOrderAndPlayAlone) {
  SceneObject* customer = Make("customer");
  TweenPosition* walkIn = MakeSlide(customer);
  TweenPosition* walkOut = MakeSlide(customer);
  walkOut->from = {100, 0, 0};
  walkOut->to = {300, 0, 0};
  // Callers pick a tween by its index, which works only if components come back in the order they
  // were added.
  std::vector<TweenPosition*> tweens = customer->GetComponents<TweenPosition>();
  ASSERT_EQ(tweens, (std::vector<TweenPosition*>{walkIn, walkOut}));

  tweens[1]->PlayForward();
  RunFor(2);
  EXPECT_EQ(customer->localPosition.x, 300);
  // Both write the same localPosition, so the idle one has to stay off or it would pull the
  // customer back.
  EXPECT_FALSE(walkIn->IsEnabled());
}

TEST_F(TweenTest, LoopWrapsAndPingPongTurnsAround) {
  TweenPosition* loop = MakeSlide();
  loop->style = Tween::Style::Loop;
  TweenPosition* bounce = MakeSlide();
  bounce->style = Tween::Style::PingPong;
  loop->PlayForward();
  bounce->PlayForward();
  // At 1.25 s the loop has wrapped to 0.25 and shows 25, while the other has turned at the end and
  // come back to 0.75.
  RunFor(1.25);
  EXPECT_NEAR(X(loop), 25, 0.01);
  EXPECT_NEAR(X(bounce), 75, 0.01);
  EXPECT_TRUE(bounce->IsReversed());
  // At 2.25 s the ping-pong has reached 0, turned again and climbed to 25.
  RunFor(1);
  EXPECT_NEAR(X(bounce), 25, 0.01);
  EXPECT_TRUE(loop->IsEnabled());
  EXPECT_TRUE(bounce->IsEnabled());
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEnd) {
  TweenPosition* tween = MakeSlide();
  tween->duration = 0;
  tween->PlayForward();
  Step();
  EXPECT_EQ(X(tween), 100);
  EXPECT_FALSE(tween->IsEnabled());
}

TEST_F(TweenTest, PlayedByAClickItCountsFromThatFrame) {
  TweenPosition* tween = MakeSlide();
  tween->PlayForward();
  RunFor(1.5);  // once through, so it has started before
  tween->ResetToBeginning();
  SceneObject* button = Make("open");
  Add<Image>(button);
  Add<Button>(button)->onClick = {Listener{&tween->Owner(), "TweenPosition", "PlayForward", {}}};
  // Queued instead of sent with Click, so that PlayForward is called from inside a frame.
  engine.input.Push({InputEventType::PointerDown, {640, 360}, 0});
  engine.input.Push({InputEventType::PointerUp, {640, 360}, 0});
  Step();
  ASSERT_TRUE(tween->IsEnabled());
  EXPECT_EQ(X(tween), 0) << "the frame's time passed before the click";
  RunFor(0.5);
  // One frame is worth about 1.67 units, so counting the click's own frame as well would miss 50
  // by far more than the tolerance.
  EXPECT_NEAR(X(tween), 50, 0.01);
}

TEST(TweenCurveTest, EveryCurveRunsFromZeroToOne) {
  using C = Tween::Curve;
  // Every curve has to meet both ends, or a tween would jump as it starts or stops.
  for (C c : {C::Linear, C::EaseIn, C::EaseOut, C::EaseInOut, C::Back, C::Bounce}) {
    EXPECT_NEAR(Tween::Ease(c, 0), 0, 1e-6) << static_cast<int>(c);
    EXPECT_NEAR(Tween::Ease(c, 1), 1, 1e-6) << static_cast<int>(c);
  }
  EXPECT_LT(Tween::Ease(C::EaseIn, 0.5f), 0.5f);
  EXPECT_GT(Tween::Ease(C::EaseOut, 0.5f), 0.5f);
  EXPECT_NEAR(Tween::Ease(C::EaseInOut, 0.5f), 0.5f, 1e-6);
  // A curve may leave the 0 to 1 range on its way, so code that uses the result must not take 1 as
  // its upper limit.
  EXPECT_GT(Tween::Ease(C::Back, 0.8f), 1.0f) << "back overshoots before settling";
}

}  // namespace
}  // namespace snack::test
