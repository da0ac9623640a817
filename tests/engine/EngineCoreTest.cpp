#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace snack {
namespace {

// Records every engine callback it receives into a shared journal.
class Recorder : public Component {
 public:
  // Only what is named here can be reached by name. Step is registered as a member function and
  // Ping as a lambda, which covers both forms. The journal and the callbacks are left out, so
  // tests set them on the object directly.
  static void Describe(TypeBuilder<Recorder>& b) {
    b.Base<Component>();
    b.Field("label", &Recorder::label);
    b.Field("peer", &Recorder::peer);
    b.Field("peerRecorder", &Recorder::peerRecorder);
    b.Field("targets", &Recorder::targets);
    b.Method("Step", &Recorder::Step);
    b.Method("Ping", [](Recorder& r) { r.Log("Ping"); });
  }

  std::string label;
  Ref<SceneObject> peer;
  Ref<Recorder> peerRecorder;
  std::vector<Ref<SceneObject>> targets;
  // Not owned. While it is null the component stays silent.
  std::vector<std::string>* journal = nullptr;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onStep;

  // An entry reads "label:what", so the label has to be set before the first callback for the
  // entry to be recognisable.
  void Log(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  // The entry is written before the callback runs, so anything the callback causes comes later in
  // the journal.
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Animate() override { Log("Animate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void Step() {
    Log("Step");
    if (onStep) onStep(*this);
  }
};

// A component with no per-frame work: the engine must not keep calling it.
class Quiet : public Component {
 public:
  static void Describe(TypeBuilder<Quiet>& b) { b.Base<Component>(); }
};

struct CoreFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the engine, which logs OnDestroy into it
  test::TestEngine t;

  void SetUp() override {
    t->registry.Register<Recorder>("Recorder");
    t->registry.Register<Quiet>("Quiet");
  }
  // The object is switched off before the component is added; otherwise Awake and OnEnable would
  // run before the label and the journal are set. Switching it on at the end then logs both. With
  // active false they stay due until the test activates the object.
  Recorder* Make(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
    SceneObject* o = t->CreateObject(name, parent);
    o->SetActive(false);
    auto* r = static_cast<Recorder*>(o->AddComponent(t->registry.Get("Recorder")));
    r->label = name;
    r->journal = &journal;
    o->SetActive(active);
    return r;
  }
  // Empties the journal as it returns it, so each expectation covers only what happened since the
  // last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
};

using ::testing::ElementsAre;

TEST_F(CoreFixture, FramePhasesRunInTheDocumentedOrder) {
  Recorder* a = Make("A");
  a->Invoke("Step", 0.01f);
  Take();
  SceneObject* doomed = t->CreateObject("Doomed");
  a->onUpdate = [&](Recorder& self) {
    if (self.engine().time.FrameCount() != 1) return;
    // Created and destroyed in the same frame as each other.
    Recorder* fresh = Make("Fresh");
    fresh->onStart = [doomed](Recorder& f) { f.Log(doomed->name + "-alive"); };
    self.engine().Destroy(doomed);
  };
  // A was created between frames: it starts at the beginning of the first.
  t->Frame(kTicksPerSecond / 50);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update", "Fresh:Awake", "Fresh:OnEnable",
                                              "A:Step", "A:Animate", "Fresh:Start", "Fresh:Doomed-alive"}));
  EXPECT_EQ(t->Find("Doomed"), nullptr);
}

// The built-in systems reach the frame only through these hooks: pointer
// events in phase 1, a pass after each fixed step's FixedUpdate, and drawing.
TEST_F(CoreFixture, FrameHooksRunAtTheirPhases) {
  Make("A");
  t->Frame(kTicksPerSecond / 50);
  Take();
  FrameHooks hooks;
  hooks.input = [&](Engine&, const InputEvent& e) { journal.push_back("pointer:" + std::to_string(e.pointerId)); };
  hooks.fixedStep = [&](Engine&) { journal.push_back("fixedStep"); };
  hooks.draw = [](const Engine&) {
    DrawList list;
    list.commands.emplace_back(DrawRect{{1, 2, 3, 4}, Color{}});
    return list;
  };
  t->SetFrameHooks(std::move(hooks));
  InputEvent down;
  down.type = InputEventType::PointerDown;
  down.pointerId = 4;
  InputEvent back;
  back.type = InputEventType::Back;
  t->input.Push(down);
  t->input.Push(back);
  t->Frame(kTicksPerSecond / 50);
  EXPECT_THAT(Take(), ElementsAre("pointer:4", "A:FixedUpdate", "fixedStep", "A:Update", "A:Animate"))
      << "the back key is the game's, not a pointer's";
  EXPECT_EQ(t->BuildDrawList().commands.size(), 1u);
  t->SetFrameHooks({});
  t->input.Push(down);
  t->Frame(kTicksPerSecond / 50);
  EXPECT_THAT(Take(), ElementsAre("A:FixedUpdate", "A:Update", "A:Animate"));
  EXPECT_TRUE(t->BuildDrawList().commands.empty()) << "without a drawing hook the picture is empty";
}

// A Recorder that says so, for the switching watch of a base type.
class LoudRecorder : public Recorder {
 public:
  static void Describe(TypeBuilder<LoudRecorder>& b) { b.Base<Recorder>(); }
};

TEST_F(CoreFixture, SwitchingWatchersHearTheirTypeAndItsDerivedTypesBeforeTheHooks) {
  t->registry.Register<LoudRecorder>("LoudRecorder");
  t->WatchSwitching(t->registry.Of<Recorder>(),
                    [&](Component& c, bool on) { journal.push_back(c.Owner().name + (on ? ":on" : ":off")); });
  Recorder* r = Make("R");
  SceneObject* loud = t->CreateObject("L");
  static_cast<Recorder*>(loud->AddComponent<LoudRecorder>())->journal = &journal;
  loud->GetComponent<Recorder>()->label = "L";
  t->CreateObject("Q")->AddComponent<Quiet>();
  r->SetEnabled(false);
  loud->SetActive(false);
  EXPECT_THAT(Take(),
              ElementsAre("R:Awake", "R:on", "R:OnEnable", "L:on", "R:off", "R:OnDisable", "L:off", "L:OnDisable"))
      << "the Quiet component is not watched";
}

TEST_F(CoreFixture, ObjectCreatedInAFrameStartsBeforeThatFramesDestruction) {
  // A selection screen stores one of its own buttons, pushes the next
  // screen and is destroyed; the new screen reads the button in Start.
  Recorder* screen = Make("Selection");
  SceneObject* button = t->CreateObject("Level7", &screen->Owner());
  Ref<SceneObject> stored;
  std::string readInStart;
  screen->onStep = [&](Recorder& self) {
    // A plain Ref does not keep its target alive. Restaurant finds the button only because its
    // Start runs before the frame's destruction; afterwards the same Ref tests false.
    stored = button;
    Recorder* next = Make("Restaurant");
    next->onStart = [&](Recorder&) { readInStart = stored ? stored->name : "gone"; };
    self.engine().Destroy(&self.Owner());
  };
  t->Frame(kTicksPerSecond / 60);
  screen->Invoke("Step", 0.05f);
  // 0.1 s is enough for the step due after 0.05 s and for the frame's end that follows it.
  t.Run(0.1);
  EXPECT_EQ(readInStart, "Level7");
  EXPECT_FALSE(stored);
  EXPECT_TRUE(stored.IsDestroyed());
}

TEST_F(CoreFixture, LifecycleOfActivationAndDestruction) {
  Recorder* parent = Make("P");
  Recorder* child = Make("C", &parent->Owner(), /*active=*/false);
  EXPECT_THAT(Take(), ElementsAre("P:Awake", "P:OnEnable"));
  child->Owner().SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("C:Awake", "C:OnEnable"));
  parent->Owner().SetActive(false);
  // Switching off goes from child to parent, switching on from parent to child. Awake is absent
  // the second time, since it runs once in a component's life.
  EXPECT_THAT(Take(), ElementsAre("C:OnDisable", "P:OnDisable"));
  parent->Owner().SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("P:OnEnable", "C:OnEnable"));
  t->Frame(kTicksPerSecond / 60);
  Take();
  Ref<Recorder> childRef(child);
  // Only queues the object. The child goes with its parent, and each of them gets a single
  // OnDestroy.
  t->Destroy(&parent->Owner());
  EXPECT_TRUE(childRef);  // still there until the end of the frame
  t->Frame(kTicksPerSecond / 60);
  std::vector<std::string> j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "C:OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "P:OnDestroy"), 1);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(childRef.IsDestroyed());
  // A Ref whose target is gone throws on access instead of reading freed memory.
  EXPECT_THROW((void)childRef->label, NullReferenceError);
}

TEST_F(CoreFixture, DisabledComponentsGetNoPerFrameCalls) {
  SceneObject* o = t->CreateObject("O");
  o->AddComponent<Quiet>();
  Recorder* r = Make("R");
  // Frames of one fixed step each.
  t->Frame(kTicksPerSecond / 50);
  Take();
  t->Frame(kTicksPerSecond / 50);
  EXPECT_THAT(Take(), ElementsAre("R:FixedUpdate", "R:Update", "R:Animate"));
  r->SetEnabled(false);
  t->Frame(kTicksPerSecond / 50);
  // The entry comes from SetEnabled itself; the frame adds nothing to it. Enabling again logs
  // OnEnable but no second Start.
  EXPECT_THAT(Take(), ElementsAre("R:OnDisable"));
  r->SetEnabled(true);
  t->Frame(kTicksPerSecond / 50);
  EXPECT_THAT(Take(), ElementsAre("R:OnEnable", "R:FixedUpdate", "R:Update", "R:Animate"));
}

TEST_F(CoreFixture, CancelByNameRemovesEveryPendingCallOfThatName) {
  Recorder* r = Make("R");
  r->Invoke("Step", 1.0f);
  r->Invoke("Step", 2.0f);
  r->Invoke("Ping", 1.5f);
  EXPECT_TRUE(r->IsInvoking("Step"));
  r->CancelInvoke("Step");
  EXPECT_FALSE(r->IsInvoking("Step"));
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Take();
  // Three seconds pass all the original due times, 1.0, 1.5 and 2.0, so a Step that had survived
  // the cancel would show up.
  t.Run(3);
  std::vector<std::string> j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:Step"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:Ping"), 1);
  r->Invoke("Step", 1.0f);
  r->Invoke("Ping", 1.0f);
  // Without a name every pending call of the component goes, whatever its method.
  r->CancelInvoke();
  EXPECT_EQ(r->PendingInvokeCount(), 0);
}

TEST_F(CoreFixture, UnknownMethodNamesFailLoudly) {
  Recorder* r = Make("R");
  try {
    // The misspelt name has to fail at the call, not a second later when it would come due.
    // Cancelling and asking are held to the same rule.
    r->Invoke("Stpe", 1.0f);
    FAIL() << "expected an error";
  } catch (const RegistryError& e) {
    EXPECT_NE(std::string(e.what()).find("Recorder"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("Stpe"), std::string::npos);
  }
  EXPECT_THROW(r->CancelInvoke("Nope"), RegistryError);
  try {
    (void)r->IsInvoking("Stpe");
    FAIL() << "expected an error";
  } catch (const RegistryError& e) {
    EXPECT_NE(std::string(e.what()).find("Recorder has no method \"Stpe\""), std::string::npos) << e.what();
  }
}

// Listener lists are by-name calls too: a type or method that does not
// exist stops the whole list before any of it runs.
TEST_F(CoreFixture, ListenersNamingUnknownTypesOrMethodsFailLoudlyBeforeAnyRuns) {
  Recorder* r = Make("R");
  Take();
  Ref<SceneObject> target(&r->Owner());
  struct Case {
    Listener wrong;
    const char* message;
  };
  std::vector<Case> cases = {
      {Listener{target, "Recorder", "Stpe", {}}, "listener Recorder.Stpe: type Recorder has no method \"Stpe\""},
      {Listener{target, "Recordr", "Step", {}}, "listener Recordr.Step: no component type is named \"Recordr\""},
      {Listener{target, "SceneObject", "Destroy", {}}, "SceneObject has no operation \"Destroy\""},
  };
  for (const Case& c : cases) {
    // The valid Ping comes first on purpose. If entries were checked one by one as they run, it
    // would leave "R:Ping" in the journal before the error.
    Listeners list{Listener{target, "Recorder", "Ping", {}}, c.wrong};
    try {
      t->Call(list);
      ADD_FAILURE() << "expected an error: " << c.message;
    } catch (const RegistryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Take().empty()) << c.message;
  }
  // A target that is gone is a problem of the moment: logged, and the rest runs.
  SceneObject* gone = t->CreateObject("Gone");
  Listeners list{Listener{Ref<SceneObject>(gone), "Recorder", "Ping", {}}, Listener{target, "Recorder", "Ping", {}}};
  // Removes the object at once instead of at the end of a frame, so the first listener's target is
  // already gone when the list is called.
  t->DestroyImmediately(gone);
  t->Call(list);
  EXPECT_THAT(Take(), ElementsAre("R:Ping"));
}

// A self-rescheduling step in the style of the kitchen's cooking bars:
// cancel the pending calls of its own name, then schedule itself again.
struct Chain {
  Recorder* r;
  int steps = 0;
  int limit;
  float delay;
  double lastFiredAt = -1;
  Ticks lastFrameDelta = 0;
  // The callback keeps a pointer to this Chain, so the Chain must neither move nor die while a
  // Step is still pending. The last step schedules nothing, after which the callback is no longer
  // needed.
  void Arm() {
    r->onStep = [this](Recorder& self) {
      // Runs from inside the very call it names, so cancelling must cope with a call in progress
      // and leave the Invoke that follows in place.
      self.CancelInvoke("Step");
      ++steps;
      lastFiredAt = self.engine().time.Seconds();
      lastFrameDelta = self.engine().time.GameDelta();
      if (steps < limit) self.Invoke("Step", delay);
    };
  }
};

TEST_F(CoreFixture, StepChainsKeepExactFiguresAtAnyFrameRate) {
  struct Case {
    int fps;
    int steps;
    float delay;
    float startDelay;
    double expectedEnd;
  };
  const Case cases[] = {
      {60, 52, 0.1f, 0.1f, 5.2},
      {30, 52, 0.1f, 0.1f, 5.2},
      {144, 52, 0.1f, 0.1f, 5.2},
      // The patience bar: 455 steps of 0.1 s after a 1.7 s start.
      {60, 456, 0.1f, 1.7f, 47.2},
      {30, 456, 0.1f, 1.7f, 47.2},
      {144, 456, 0.1f, 1.7f, 47.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fps " + std::to_string(c.fps) + " end " + std::to_string(c.expectedEnd));
    Recorder* r = Make("Chain" + std::to_string(c.fps));
    Chain chain{r, 0, c.steps, c.delay};
    chain.Arm();
    double start = t->time.Seconds();
    r->Invoke("Step", c.startDelay);
    t.Run(c.expectedEnd + 1, c.fps);
    ASSERT_EQ(chain.steps, c.steps);
    // The last step runs in the first frame at or after the exact figure.
    double end = chain.lastFiredAt - start;
    double frame = 1.0 / c.fps;
    EXPECT_GE(end, c.expectedEnd - 1e-9);
    EXPECT_LT(end, c.expectedEnd + frame + 1e-9);
    r->Owner().SetActive(false);
  }
}

TEST_F(CoreFixture, CallsDueWithinOneFrameAllRunInThatFrameInDueOrder) {
  // At 10 frames per second a 0.02 s chain has five steps per frame.
  Recorder* r = Make("R");
  Chain chain{r, 0, 50, 0.02f};
  chain.Arm();
  r->Invoke("Step", 0.02f);
  t.Run(1.0, 10);
  // 50 * 0.02 s is exactly the one second run, so the last step, due at 1.0, has to run in the
  // tenth and last frame.
  EXPECT_EQ(chain.steps, 50);
}

TEST_F(CoreFixture, ScheduledCallsFreezeAtTimeScaleZeroAndResumeExactly) {
  Recorder* r = Make("R");
  // The limit of 1000 is out of reach, so only the clock decides how many steps run: 10 in the
  // first second, none in 30 frozen ones, 20 in the two after that.
  Chain chain{r, 0, 1000, 0.1f};
  chain.Arm();
  r->Invoke("Step", 0.1f);
  t.Run(1.0);
  int before = chain.steps;
  EXPECT_EQ(before, 10);
  t->time.SetTimeScale(0);
  t.Run(30.0);
  EXPECT_EQ(chain.steps, before);
  t->time.SetTimeScale(1);
  t.Run(2.0);
  EXPECT_EQ(chain.steps, before + 20);
}

TEST_F(CoreFixture, AZeroDelayRescheduleWaitsForTheNextFrame) {
  Recorder* r = Make("R");
  int calls = 0;
  r->onStep = [&](Recorder& self) {
    ++calls;
    // Were this served in the same frame, the frame would never end. Five frames give exactly five
    // calls.
    self.Invoke("Step", 0);
  };
  r->Invoke("Step", 0);
  for (int i = 0; i < 5; ++i) t->Frame(kTicksPerSecond / 60);
  EXPECT_EQ(calls, 5);
}

TEST_F(CoreFixture, ScheduledCallsSurviveDeactivationButDieWithTheComponent) {
  Recorder* r = Make("R");
  int steps = 0;
  r->onStep = [&](Recorder&) { ++steps; };
  r->Invoke("Step", 0.5f);
  // Being inactive stops the per-frame calls but not the scheduler, so the call due at 0.5 s still
  // runs.
  r->Owner().SetActive(false);
  t.Run(1);
  EXPECT_EQ(steps, 1);
  r->Owner().SetActive(true);
  r->Invoke("Step", 0.5f);
  t->Destroy(&r->Owner());
  t.Run(1);
  EXPECT_EQ(steps, 1);
  // The second call has to be dropped from the queue, not just skipped when it comes due.
  EXPECT_EQ(t->scheduler.PendingCalls(), 0u);
}

TEST_F(CoreFixture, ADestroyedComponentLeavesAtTheEndOfTheFrameAndItsObjectStays) {
  Recorder* r = Make("R");
  SceneObject& o = r->Owner();
  auto* quiet = o.AddComponent<Quiet>();
  int steps = 0;
  r->onStep = [&](Recorder&) { ++steps; };
  r->Invoke("Step", 0.5f);
  t->Frame(kTicksPerSecond / 60);
  Take();
  Ref<Recorder> ref(r);
  r->onUpdate = [&](Recorder& self) {
    self.engine().Destroy(&self);
    self.engine().Destroy(&self);  // twice is once
  };
  t->Frame(kTicksPerSecond / 60);
  std::vector<std::string> j = Take();
  // Whether a 1/60 s frame holds a 0.02 s fixed step depends on the time carried over, so these
  // entries are left out and only the order around the destruction is compared.
  std::erase_if(j, [](const std::string& e) { return e == "R:FixedUpdate" || e == "R:Animate"; });
  EXPECT_THAT(j, ElementsAre("R:Update", "R:OnDisable", "R:OnDestroy")) << "gone after its own Update";
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.IsDestroyed());
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(o.GetComponent<Quiet>(), quiet) << "the object and its other components stay";
  // The reference o stays valid because only the component was destroyed, not its owner.
  EXPECT_EQ(t->Find("R"), &o);
  t.Run(1);
  EXPECT_EQ(steps, 0) << "its scheduled call went with it";
  EXPECT_TRUE(Take().empty());
}

TEST_F(CoreFixture, AComponentQueuedWithItsObjectIsDestroyedOnce) {
  Recorder* r = Make("R");
  t->Frame(kTicksPerSecond / 60);
  Take();
  // The component is queued by itself and again through its owner; OnDestroy must still run only
  // once.
  t->Destroy(r);
  t->Destroy(&r->Owner());
  t->Frame(kTicksPerSecond / 60);
  std::vector<std::string> j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:OnDestroy"), 1);
  EXPECT_EQ(t->Find("R"), nullptr);
}

TEST_F(CoreFixture, ALongStallIsClampedNotReplayed) {
  Recorder* r = Make("R");
  t->Frame(5 * kTicksPerSecond);
  // One frame of five seconds moves both the game clock and the real clock by 0.1 s only.
  EXPECT_NEAR(t->time.Seconds(), 0.1, 1e-9);
  EXPECT_NEAR(r->engine().time.RealSeconds(), 0.1, 1e-9);
}

TEST_F(CoreFixture, FixedStepsFollowGameTime) {
  Recorder* r = Make("R");
  // The first second takes the Start call out of the count. The next one holds 50 fixed steps of
  // 0.02 s, and at time scale 0 there are none.
  t.Run(1.0);
  Take();
  t.Run(1.0);
  std::vector<std::string> j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:FixedUpdate"), 50);
  t->time.SetTimeScale(0);
  t.Run(1.0);
  j = Take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "R:FixedUpdate"), 0);
  (void)r;
}

TEST_F(CoreFixture, TemplateCopiesRepointInternalReferences) {
  SceneObject* outside = t->CreateObject("Outside");
  SceneObject* tmpl = t->CreateObject("Template");
  // Switched off before the components are added, so the template itself does not wake. The copy
  // takes over the inactive state.
  tmpl->SetActive(false);
  SceneObject* inner = t->CreateObject("Inner", tmpl);
  auto* top = tmpl->AddComponent<Recorder>();
  auto* innerRec = inner->AddComponent<Recorder>();
  top->label = "top";
  top->peer = inner;
  top->peerRecorder = innerRec;
  // One target of each kind: a child of the template, an object outside it, and the template
  // itself. In the copy the first has to become the copied child, the second stays as it is and
  // the third becomes the copy.
  top->targets = {Ref<SceneObject>(inner), Ref<SceneObject>(outside), Ref<SceneObject>(tmpl)};
  innerRec->peer = outside;
  // Shows that the enabled switch is copied along with the fields.
  innerRec->SetEnabled(false);

  SceneObject* copy = t->Instantiate(*tmpl, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->ActiveSelf());
  auto* copyTop = copy->GetComponent<Recorder>();
  SceneObject* copyInner = copy->Find("Inner");
  ASSERT_NE(copyInner, nullptr);
  EXPECT_NE(copyInner, inner);
  EXPECT_EQ(copyTop->label, "top");
  EXPECT_EQ(copyTop->peer.get(), copyInner);
  EXPECT_EQ(copyTop->peerRecorder.get(), copyInner->GetComponent<Recorder>());
  ASSERT_EQ(copyTop->targets.size(), 3u);
  EXPECT_EQ(copyTop->targets[0].get(), copyInner);
  EXPECT_EQ(copyTop->targets[1].get(), outside);  // outside the template: kept
  EXPECT_EQ(copyTop->targets[2].get(), copy);
  EXPECT_EQ(copyInner->GetComponent<Recorder>()->peer.get(), outside);
  EXPECT_FALSE(copyInner->GetComponent<Recorder>()->IsEnabled());
  EXPECT_EQ(copy->Parent(), outside);
}

TEST_F(CoreFixture, ACopyWakesOnlyWhenActiveAndAfterItsFieldsAreSet) {
  SceneObject* tmpl = t->CreateObject("Template");
  tmpl->SetActive(false);
  auto* rec = tmpl->AddComponent<Recorder>();
  rec->label = "copy";
  rec->journal = nullptr;
  SceneObject* copy = t->Instantiate(*tmpl);
  EXPECT_TRUE(Take().empty());
  // An inactive template leaves this gap between copying and waking, in which fields can still be
  // set before Awake reads them.
  copy->GetComponent<Recorder>()->journal = &journal;
  copy->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("copy:Awake", "copy:OnEnable"));
}

// Routines.
class Waiter : public Component {
 public:
  static void Describe(TypeBuilder<Waiter>& b) { b.Base<Component>(); }
  // Game time at each point reached: index 0 before the first wait, 1 after it, 2 after the
  // second.
  std::vector<double> marks;
  bool finished = false;
  // real selects the clock of the first wait only; the second one counts game time in either case.
  Routine Waits(float a, float b, bool real) {
    marks.push_back(engine().time.Seconds());
    if (real)
      co_await WaitRealSeconds(a);
    else
      co_await WaitSeconds(a);
    marks.push_back(engine().time.Seconds());
    co_await WaitSeconds(b);
    marks.push_back(engine().time.Seconds());
    finished = true;
  }
  Routine StopsItself() {
    co_await WaitSeconds(0.1f);
    // Ends the routine from within its own body. The coroutine must not be freed while it is
    // running, so it goes on to the next co_await and is dropped there, before finished is set.
    Owner().SetActive(false);
    marks.push_back(-1);  // still runs to its next suspension
    co_await WaitSeconds(0.1f);
    finished = true;
  }
};

struct RoutineFixture : ::testing::Test {
  test::TestEngine t;
  Waiter* w = nullptr;
  void SetUp() override {
    t->registry.Register<Waiter>("Waiter");
    w = t->CreateObject("W")->AddComponent<Waiter>();
  }
};

TEST_F(RoutineFixture, WaitsCountGameSecondsWithoutDrift) {
  w->StartRoutine(w->Waits(1.0f, 0.5f, false));
  ASSERT_EQ(w->marks.size(), 1u);  // runs at once up to its first wait
  t.Run(2.0, 144);
  ASSERT_TRUE(w->finished);
  EXPECT_GE(w->marks[1], 1.0 - 1e-9);
  EXPECT_LT(w->marks[1], 1.0 + 1.0 / 144);
  EXPECT_GE(w->marks[2], 1.5 - 1e-9);
  // The limit for the second wait is also a single frame past 1.5 s, so lateness in the first wait
  // must not add to it.
  EXPECT_LT(w->marks[2], 1.5 + 1.0 / 144);
}

TEST_F(RoutineFixture, RealTimeWaitsRunAtTimeScaleZero) {
  t->time.SetTimeScale(0);
  w->StartRoutine(w->Waits(0.5f, 0.5f, true));
  t.Run(1.0);
  EXPECT_EQ(w->marks.size(), 2u);  // the real wait ended; the game-time wait is frozen
  EXPECT_FALSE(w->finished);
  t->time.SetTimeScale(1);
  // The second wait has its full 0.5 s still to go, since no game time passed before; 0.6 s covers
  // it.
  t.Run(0.6);
  EXPECT_TRUE(w->finished);
}

TEST_F(RoutineFixture, RoutinesDieWhenTheirObjectIsDeactivatedOrDestroyed) {
  w->StartRoutine(w->Waits(1.0f, 1.0f, false));
  t.Run(0.5);
  w->Owner().SetActive(false);
  t.Run(3);
  EXPECT_FALSE(w->finished);
  EXPECT_EQ(t->scheduler.RunningRoutines(), 0u);

  // Switching the object on again does not bring the old routine back, so a new one is started to
  // test destruction as the other way to end it.
  w->Owner().SetActive(true);
  w->StartRoutine(w->Waits(1.0f, 1.0f, false));
  t->Destroy(&w->Owner());
  t.Run(3);
  EXPECT_EQ(t->scheduler.RunningRoutines(), 0u);
}

TEST_F(RoutineFixture, ARoutineThatDeactivatesItsOwnObjectStopsSafely) {
  w->StartRoutine(w->StopsItself());
  t.Run(1.0);
  EXPECT_FALSE(w->finished);
  EXPECT_EQ(w->marks.size(), 1u);
  EXPECT_EQ(t->scheduler.RunningRoutines(), 0u);
}

TEST_F(RoutineFixture, StartingARoutineOnAnInactiveObjectDoesNothing) {
  w->Owner().SetActive(false);
  w->StartRoutine(w->Waits(0.1f, 0.1f, false));
  // An empty list shows that not even the part before the first wait ran: calling Waits only
  // creates the coroutine, and StartRoutine is what would run it.
  EXPECT_TRUE(w->marks.empty());
  EXPECT_EQ(t->scheduler.RunningRoutines(), 0u);
}

// Registry errors name the type and the member.
class Twice : public Component {
 public:
  // Two different members under one name, which lookup by name could not tell apart.
  static void Describe(TypeBuilder<Twice>& b) {
    b.Base<Component>();
    b.Field("value", &Twice::value);
    b.Field("value", &Twice::other);
  }
  int value = 0;
  int other = 0;
};
class TwiceMethod : public Component {
 public:
  static void Describe(TypeBuilder<TwiceMethod>& b) {
    b.Base<Component>();
    b.Method("Go", &TwiceMethod::Go);
    b.Method("Go", &TwiceMethod::Go);
  }
  void Go() {}
};
class ShadowsEnabled : public Component {
 public:
  // The clash here is with the "enabled" field that comes from Component, so registration has to
  // check inherited names too.
  static void Describe(TypeBuilder<ShadowsEnabled>& b) {
    b.Base<Component>();
    b.Field("enabled", &ShadowsEnabled::flag);
  }
  bool flag = false;
};

TEST(TypeRegistryTest, DuplicateAndUnknownNamesFailLoudly) {
  test::TestEngine t;
  // Both texts have to appear in the message, normally the type and the member at fault.
  auto expectError = [](auto fn, const std::string& a, const std::string& b) {
    try {
      fn();
      ADD_FAILURE() << "expected a RegistryError";
    } catch (const RegistryError& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(a), std::string::npos) << msg;
      EXPECT_NE(msg.find(b), std::string::npos) << msg;
    }
  };
  expectError([&] { t->registry.Register<Twice>("Twice"); }, "Twice", "value");
  expectError([&] { t->registry.Register<TwiceMethod>("TwiceMethod"); }, "TwiceMethod", "Go");
  expectError([&] { t->registry.Register<ShadowsEnabled>("ShadowsEnabled"); }, "ShadowsEnabled", "enabled");
  expectError([&] { (void)t->registry.Get("NoSuchType"); }, "NoSuchType", "unknown");
  t->registry.Register<Quiet>("Quiet");
  // The name is already taken by a different class, which counts as registering it twice.
  expectError([&] { t->registry.Register<Recorder>("Quiet"); }, "Quiet", "twice");
}

TEST(TypeRegistryTest, FieldsAndMethodsAreReachableByName) {
  // Declared before the engine and so destroyed after it; callbacks during the engine's teardown
  // can still write to it.
  std::vector<std::string> journal;
  test::TestEngine t;
  t->registry.Register<Recorder>("Recorder");
  SceneObject* o = t->CreateObject("O");
  auto* r = o->AddComponent<Recorder>();
  const TypeInfo& type = t->registry.Get("Recorder");
  const FieldInfo* label = type.FindField("label");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->set(*r, Value(std::string("hello"))));
  EXPECT_EQ(r->label, "hello");
  EXPECT_FALSE(label->set(*r, Value(int32_t{3})));  // wrong shape is refused
  // The refused integer left the earlier text in place.
  EXPECT_EQ(std::get<std::string>(label->get(*r).v), "hello");
  // Recorder does not describe this field itself; it is found through the base type, and setting
  // it works the component's real switch.
  const FieldInfo* enabled = type.FindField("enabled");
  ASSERT_NE(enabled, nullptr);
  EXPECT_TRUE(enabled->set(*r, Value(false)));
  EXPECT_FALSE(r->IsEnabled());
  std::string error;
  r->journal = &journal;
  r->label = "r";
  EXPECT_TRUE(t->CallMethod(*r, "Ping", Arg{}, &error)) << error;
  EXPECT_FALSE(t->CallMethod(*r, "Ping", Arg{int32_t{1}}, &error));
  EXPECT_NE(error.find("takes none"), std::string::npos) << error;
  EXPECT_FALSE(t->CallMethod(*r, "Pong", Arg{}, &error));
  EXPECT_NE(error.find("Pong"), std::string::npos);
  // One successful call gives one entry: neither the call with an unwanted argument nor the one
  // with an unknown name ran anything.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 1);
}

TEST(EngineLookupTest, FindByNamePathAndTag) {
  test::TestEngine t;
  SceneObject* game = t->CreateObject("Game");
  SceneObject* root = t->CreateObject("Root", game);
  root->tag = "Root";
  SceneObject* shop = t->CreateObject("Shop", root);
  SceneObject* hidden = t->CreateObject("Hidden", shop);
  hidden->SetActive(false);
  EXPECT_EQ(t->Find("Game/Root/Shop"), shop);
  // A path also reaches inactive objects, and a leading slash is accepted.
  EXPECT_EQ(t->Find("/Game/Root/Shop/Hidden"), hidden);
  EXPECT_EQ(t->Find("Shop"), shop);
  EXPECT_EQ(t->Find("Hidden"), nullptr);  // a bare name finds active objects only
  EXPECT_EQ(t->FindAllNamed("Hidden").size(), 1u);
  EXPECT_EQ(t->FindWithTag("Root"), root);
  EXPECT_EQ(shop->Path(), "Game/Root/Shop");
  // Two steps up from Hidden: first Shop, then Root.
  EXPECT_EQ(hidden->Find("../.."), root);
  shop->localPosition = {10, 20, 0};
  root->localScale = {2, 2, 1};
  // The parent's scale applies to the local position: 10 * 2 = 20 and 20 * 2 = 40. SetPosition
  // below goes the other way, from world to local.
  EXPECT_EQ(shop->Position(), (Vec3{20, 40, 0}));
  shop->SetPosition({0, 0, 0});
  EXPECT_EQ(shop->localPosition, (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace snack
