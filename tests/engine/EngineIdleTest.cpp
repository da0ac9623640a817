#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/TweenPosition.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// A component with a method to schedule and, when asked, an Update.
class Ticking : public Component {
 public:
  static void Describe(TypeBuilder<Ticking>& b) {
    b.Base<Component>();
    b.Method("Ring", [](Ticking& t) { t.rungAt.push_back(t.engine().time.GameNow()); });
  }
  void Update() override {
    if (onUpdate)
      onUpdate(*this);
    else
      Component::Update();
  }
  std::function<void(Ticking&)> onUpdate;
  std::vector<Ticks> rungAt;
};

class EngineIdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine->registry.Register<Ticking>("Ticking");
    ticking = engine->CreateObject("Clock")->AddComponent<Ticking>();
    // One frame runs before each test, so the work of a newly added component is not measured.
    Frame();
  }
  void Frame() { engine->Frame(kTicksPerSecond / 60); }

  test::TestEngine engine;
  Ticking* ticking = nullptr;
};

TEST_F(EngineIdleTest, AFrameInWhichNothingRanMarksNoChangeAndEverythingThatChangesThePictureDoes) {
  Frame();
  uint64_t quiet = engine->Changes();
  Frame();
  EXPECT_EQ(engine->Changes(), quiet) << "no callback ran";
  SceneObject* box = engine->CreateObject("Box");
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case kCases[] = {
      {"an object made", [&] { engine->CreateObject("Other"); }},
      {"an object switched off", [&] { box->SetActive(false); }},
      {"an object switched on", [&] { box->SetActive(true); }},
      {"an object moved under another", [&] { box->SetParent(&ticking->Owner()); }},
      {"a component disabled", [&] { ticking->SetEnabled(false); }},
      {"a component enabled", [&] { ticking->SetEnabled(true); }},
      {"a method called by name", [&] { engine->CallMethod(*ticking, "Ring", Arg{}, nullptr); }},
      {"an object destroyed (at the frame's end)",
       [&] {
         engine->Destroy(box);
         Frame();
       }},
      {"a pointer event",
       [&] {
         engine->input.Push(InputEvent{InputEventType::PointerDown, {10, 10}, 0});
         Frame();
       }},
      {"a scheduled call",
       [&] {
         ticking->Invoke("Ring", 0.01f);
         Frame();
         Frame();
       }},
      {"an Update",
       [&] {
         auto* busy = engine->CreateObject("Busy")->AddComponent<Ticking>();
         busy->onUpdate = [](Ticking&) {};
         Frame();
         uint64_t started = engine->Changes();
         Frame();
         EXPECT_GT(engine->Changes(), started) << "every frame with an Update";
       }},
  };
  for (const Case& c : kCases) {
    Frame();
    uint64_t before = engine->Changes();
    c.act();
    EXPECT_GT(engine->Changes(), before) << c.what;
  }
}

TEST_F(EngineIdleTest, IdleForTellsHowLongNothingFallsDue) {
  Ticks frame = engine->time.maxDelta;
  ASSERT_EQ(engine->IdleFor(), frame) << "nothing scheduled: at most the longest frame";
  // With the cap at ten seconds, the half-second call is what bounds the wait.
  engine->time.maxDelta = kTicksPerSecond * 10;
  ticking->Invoke("Ring", 0.5f);
  EXPECT_EQ(engine->IdleFor(), SecondsToTicks(0.5));
  // At half speed the call is twice as far away in real time.
  engine->time.SetTimeScale(0.5f);
  EXPECT_EQ(engine->IdleFor(), SecondsToTicks(1.0));
  // Frozen game time: only the longest frame bounds the wait.
  engine->time.SetTimeScale(0);
  EXPECT_EQ(engine->IdleFor(), engine->time.maxDelta);
  engine->time.SetTimeScale(1);
  // A call for the very next frame, and a playing tween, leave no idle time.
  ticking->Invoke("Ring", 0);
  EXPECT_EQ(engine->IdleFor(), std::nullopt);
  Frame();
  // The zero-delay call is spent, so the half-second one counts again, less the single frame that
  // has passed since.
  EXPECT_EQ(engine->IdleFor(), SecondsToTicks(0.5) - kTicksPerSecond / 60);
  auto* tween = ticking->Owner().AddComponent<TweenPosition>();
  tween->duration = 0.2f;
  Frame();
  EXPECT_EQ(engine->IdleFor(), std::nullopt) << "a tween is playing";
  // 20 frames of 1/60 s make about 0.33 s, enough to outlast the 0.2 s tween.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(tween->IsEnabled());
  EXPECT_NE(engine->IdleFor(), std::nullopt) << "the tween ended";
}

// The loop may run one long frame instead of many short ones while nothing
// moves; the scheduled call still fires at its exact game time.
TEST_F(EngineIdleTest, OneLongFrameFiresScheduledCallsAtTheSameGameTimes) {
  // A wider cap keeps the 0.3 s wait from being cut to the usual longest frame.
  engine->time.maxDelta = kTicksPerSecond * 10;
  ticking->Invoke("Ring", 0.3f);
  Ticks start = engine->time.GameNow();
  Ticks wait = *engine->IdleFor();
  engine->Frame(wait);
  ASSERT_EQ(ticking->rungAt.size(), 1u);
  EXPECT_EQ(ticking->rungAt[0], start + SecondsToTicks(0.3));
}

}  // namespace
}  // namespace snack
