/*
 * Checks when a PositionTrigger passes its object's events on to listeners. A Tally on another
 * object records each call by name and in order. Enabling is relayed as soon as the volume wakes
 * and starting follows in a later frame, while an entry by a tagged body is relayed only after a
 * delay. Bodies begin far outside the volume, and tests move them in and run frames so that the
 * entry is noticed.
 */
#include <gtest/gtest.h>

#include "engine/ui/BoxCollider2D.h"
#include "game/presentation/PositionTrigger.h"
#include "game/presentation/PresentationScene.h"

namespace snack::test {
namespace {

// Counts the calls of its listener methods.
class Tally : public Component {
 public:
  // Listeners find these methods by their registered names, so the strings must match those used
  // in TriggerScene.
  static void Describe(TypeBuilder<Tally>& b) {
    b.Base<Component>();
    b.Method("Enabled", [](Tally& t) { t.Note("enabled"); });
    b.Method("Disabled", [](Tally& t) { t.Note("disabled"); });
    b.Method("Started", [](Tally& t) { t.Note("started"); });
    b.Method("Entered", [](Tally& t) { t.Note("entered"); });
  }
  void Note(const char* what) { calls.emplace_back(what); }
  int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
  std::vector<std::string> calls;
};

// A trigger box at the origin that relays to a Tally, and bodies that can
// walk into it from far away.
struct TriggerScene : PresentationScene {
  SceneObject* volume;
  PositionTrigger* trigger;
  Tally* tally;
  TriggerScene() {
    // Registered before the first Tally is added, under the type name the listeners refer to.
    e().registry.Register<Tally>("Tally");
    tally = Add<Tally>(Make("tally"));
    // The volume sleeps until its listeners are set, otherwise the first enable would pass
    // unrecorded.
    volume = MakeAsleep("volume");
    Add<BoxCollider2D>(volume);
    trigger = Add<PositionTrigger>(volume);
    SceneObject* t = &tally->Owner();
    trigger->Enable = {Listener{t, "Tally", "Enabled", {}}};
    trigger->Disable = {Listener{t, "Tally", "Disabled", {}}};
    trigger->start = {Listener{t, "Tally", "Started", {}}};
    trigger->TriggerEnter = {Listener{t, "Tally", "Entered", {}}};
    trigger->delayTrigger = 0.5f;
    volume->SetActive(true);
  }
  SceneObject* Body(const std::string& name, const std::string& tag) {
    SceneObject* b = Make(name, nullptr, {1000, 0});
    b->tag = tag;
    Add<BoxCollider2D>(b)->size = {20, 20};
    return b;
  }
};

TEST(PositionTrigger, ItRelaysEnableStartAndDisableOfItsObject) {
  TriggerScene s;
  EXPECT_EQ(s.trigger->tagToTrigger, "Player");
  EXPECT_EQ(s.tally->calls, (std::vector<std::string>{"enabled"}));
  s.Frames(2);
  EXPECT_EQ(s.tally->calls, (std::vector<std::string>{"enabled", "started"}));
  s.volume->SetActive(false);
  s.volume->SetActive(true);
  s.Frames(2);
  EXPECT_EQ(s.tally->calls, (std::vector<std::string>{"enabled", "started", "disabled", "enabled"}))
      << "start comes once";
}

TEST(PositionTrigger, ATaggedBodyFiresTriggerEnterAfterTheDelayAndOthersNothing) {
  TriggerScene s;
  s.Frames(1);
  SceneObject* stranger = s.Body("stranger", "Enemy");
  SceneObject* untagged = s.Body("untagged", "");
  stranger->localPosition = {0, 0, 0};
  untagged->localPosition = {10, 0, 0};
  // Twice the 0.5 s delay, so a wrongly accepted body would have fired by now.
  s.RunFor(1);
  EXPECT_EQ(s.tally->Count("entered"), 0) << "a body with another tag calls nothing";

  SceneObject* player = s.Body("player", "Player");
  player->localPosition = {-10, 0, 0};
  // 0.45 s is just short of the 0.5 s delay, and the next 0.1 s carries it past.
  s.RunFor(0.45);
  EXPECT_EQ(s.tally->Count("entered"), 0) << "not before the delay";
  s.RunFor(0.1);
  EXPECT_EQ(s.tally->Count("entered"), 1);
  s.RunFor(2);
  EXPECT_EQ(s.tally->Count("entered"), 1) << "staying inside is one entry";
}

// Each entry keeps its own delay and a later one neither replaces nor restarts it. The entries
// come at about 0, 0.2 and 0.45 s, the last being the first body's return, so three calls follow.
TEST(PositionTrigger, TwoTaggedEntriesWithinTheDelayFireTwice) {
  TriggerScene s;
  s.Frames(1);
  SceneObject* first = s.Body("first", "Player");
  SceneObject* second = s.Body("second", "Player");
  first->localPosition = {};
  s.RunFor(0.2);
  second->localPosition = {};
  s.RunFor(0.2);
  first->localPosition = {1000, 0, 0};  // out and in again, still within the delay of its first entry
  s.RunFor(0.05);
  first->localPosition = {};
  s.RunFor(0.05);
  EXPECT_EQ(s.tally->Count("entered"), 0);
  s.RunFor(1);
  EXPECT_EQ(s.tally->Count("entered"), 3);
}

TEST(PositionTrigger, SwitchedOffBeforeTheDelayEndsItFiresNothing) {
  TriggerScene s;
  s.Frames(1);
  s.Body("player", "Player")->localPosition = {};
  s.RunFor(0.1);
  // Only 0.1 s of the delay has passed, and switching the volume off drops the waiting call. The
  // disable event is still relayed.
  s.volume->SetActive(false);
  s.RunFor(1);
  EXPECT_EQ(s.tally->Count("entered"), 0);
  EXPECT_EQ(s.tally->Count("disabled"), 1);
}

}  // namespace
}  // namespace snack::test
