#include "game/shift/CustomerWindows.h"

#include "game/frame/Saturating.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;

// The row order is the window number, which also indexes the customers list and slots_, so rows
// cannot be reordered alone. Right has no delayedArrival because the selector fills window 0
// directly.
const CustomerWindow kWindowTable[CustomerWindows::kWindows] = {
    {.name = "Right",
     .slotName = "CustomerOne",
     .opensAtLevel = 1,
     .arrival = "AssignCustomerOnRight",
     .patience = "RightCustomerProgressBar",
     .refill = "CallRandomCustomerOnRight",
     .blinkPrefix = "C_one_",
     .engaged = &GameManager::rightWindowEngaged,
     .timer = &WindowParts::rightCustomerTimer,
     .windowRecipe = &WindowParts::rightWindowRecipe},
    {.name = "Middle",
     .slotName = "CustomerTwo",
     .opensAtLevel = 2,
     .arrival = "AssignCustomerOnMiddle",
     .delayedArrival = "CustomerAppearenceAfterInterval",
     .arrivalDelay = 6.0f,
     .patience = "MiddleCustomerProgressBar",
     .refill = "CallRandomCustomerOnMiddle",
     .blinkPrefix = "C_two_",
     .engaged = &GameManager::middleWindowEngaged,
     .timer = &WindowParts::middleCustomerTimer,
     .windowRecipe = &WindowParts::middleWindowRecipe},
    {.name = "Left",
     .slotName = "CustomerThree",
     .opensAtLevel = 5,
     .arrival = "AssignCustomerOnLeft",
     .delayedArrival = "CustomerAppearenceAfterInterval2",
     .arrivalDelay = 8.0f,
     .patience = "LeftCustomerProgressBar",
     .refill = "CallRandomCustomerOnLeft",
     .blinkPrefix = "C_three_",
     .engaged = &GameManager::leftWindowEngaged,
     .timer = &WindowParts::leftCustomerTimer,
     .windowRecipe = &WindowParts::leftWindowRecipe},
};

constexpr int kLastLevel = 10;
// Game seconds from the arrival to the first blink.
constexpr float kFirstBlinkDelay = 2.0f;

// The blink step that leaves face frame 1, 2 or 3 comes back after this long:
// the half-closed frame shows 0.2 s, the closed one 2 s, the open one 3 s.
constexpr float kBlinkNextStep[4] = {0.0f, 0.2f, 2.0f, 3.0f};

}  // namespace

const CustomerWindow& CustomerWindows::Window(int window) { return kWindowTable[window]; }

std::string CustomerWindows::BlinkName(int window, int character) {
  return std::string(kWindowTable[window].blinkPrefix) + "EyesBlinkCharacter" +
         kNumberWords[static_cast<size_t>(character)];
}

// The names registered here must equal the strings passed to Invoke and CancelInvoke, which is why
// both sides take them from the table and BlinkName. Three windows and six characters give 18
// separate blink methods, so one pairing can be cancelled without touching the others.
void CustomerWindows::Register(TypeBuilder<ShiftController>& b) {
  b.Method("RandomCustomerSelector", [](SC& c) { c.windows.RandomCustomerSelector(); });
  b.Method("CustomerAppearenceAfterInterval", [](SC& c) { c.windows.CustomerAppearenceAfterInterval(); });
  b.Method("CustomerAppearenceAfterInterval2", [](SC& c) { c.windows.CustomerAppearenceAfterInterval2(); });
  b.Method("ResetCustomer", [](SC& c, Ref<SceneObject> customer) { c.windows.ResetCustomer(customer); });
  for (int w = 0; w < kWindows; ++w) {
    const CustomerWindow& win = kWindowTable[w];
    b.Method(win.arrival, [w](SC& c) { c.windows.AssignCustomer(w); });
    b.Method(win.patience, [w](SC& c) { c.windows.CustomerProgressBar(w); });
    b.Method(win.refill, [w](SC& c) { c.windows.CallRandomCustomer(w); });
    for (int ch = 0; ch < kCharacters; ++ch) b.Method(BlinkName(w, ch), [w, ch](SC& c) { c.windows.EyesBlink(w, ch); });
  }
}

int CustomerWindows::Level() const { return gm().currentLevel; }

// Fills the cache behind Parts and PartsOf; until it has run, their references are empty.
void CustomerWindows::FindChildren(ChildFinder& find) {
  for (int w = 0; w < kWindows; ++w) {
    SceneObject* slot = Slot(w);
    SlotParts& parts = slots_[static_cast<size_t>(w)];
    parts.face = find.Need(slot, "Face");
    parts.progressBar = find.Need(slot, "ProgressBar");
    parts.bar = find.Need(slot, "ProgressBar/Bar");
  }
}

const CustomerWindows::SlotParts* CustomerWindows::PartsOf(const SceneObject* slot) const {
  for (int w = 0; w < kWindows; ++w)
    if (slot && Slot(w) == slot) return &slots_[static_cast<size_t>(w)];
  return nullptr;
}

SceneObject* CustomerWindows::Slot(int window) const {
  size_t w = static_cast<size_t>(window);
  return w < v_.windowParts.customers.size() ? v_.windowParts.customers[w].get() : nullptr;
}

// Recognises the character by comparing the body sprite with frame 0 of each set. If two sets
// shared a body, the lower number would be returned.
int CustomerWindows::CharacterOn(int window) const {
  Image* body = ImageOf(Slot(window));
  if (!body || !body->sprite) return -1;
  for (int ch = 0; ch < kCharacters; ++ch) {
    const auto& frames = v_.windowParts.characters[static_cast<size_t>(ch)];
    if (!frames.empty() && frames[0] == body->sprite) return ch;
  }
  return -1;
}

void CustomerWindows::RandomCustomerSelector() {
  GameManager& gm = this->gm();
  int level = Level();
  if (level < 1 || level > kLastLevel) return;
  int32_t served = LabelInt(v_.labels.customersServed);
  int32_t total = LabelInt(v_.labels.totalCustomers);
  // customersServed goes up when a customer is seated, not on leaving, so reaching the total only
  // means that nobody else will come. The shift ends once the windows are empty too: with 5 of 5
  // seated and one still engaged this returns, and that window's refill brings control back here.
  if (served >= total) {
    for (const CustomerWindow& win : kWindowTable)
      if (gm.*win.engaged) return;
    v_.host.engine().log.Info("All Customers Are Served : GAME END ");
    v_.levelEnd.OnGameEnd();
    return;
  }
  // Seating Right raises customersServed at once, so a delayed arrival scheduled below may find
  // the total already reached.
  if (!(gm.*kWindowTable[0].engaged)) FillWindow(0);
  for (int w = 1; w < kWindows; ++w) {
    const CustomerWindow& win = kWindowTable[w];
    // Once the extra customer is granted, Middle and Left get no new arrivals from here.
    if (!(gm.*win.engaged) && level >= win.opensAtLevel && !v_.counters.isExtraCustomer)
      v_.host.Invoke(win.delayedArrival, win.arrivalDelay);
  }
}

void CustomerWindows::CustomerAppearenceAfterInterval() { DelayedArrival(1); }
void CustomerWindows::CustomerAppearenceAfterInterval2() { DelayedArrival(2); }

void CustomerWindows::DelayedArrival(int window) {
  // Other windows may have taken the last customers during the delay, so the count is tested
  // again.
  if (LabelInt(v_.labels.customersServed) >= LabelInt(v_.labels.totalCustomers)) return;
  // Several selector runs may have scheduled this arrival; the first to come fills the window.
  v_.host.CancelInvoke(kWindowTable[window].delayedArrival);
  FillWindow(window);
}

void CustomerWindows::FillWindow(int window) {
  const CustomerWindow& win = kWindowTable[window];
  // The window is marked before anything else, so that a later selector run does not schedule or
  // seat another customer here.
  gm().*win.engaged = true;
  // The recipe call takes no window argument, so the name and number of the window are set before
  // it.
  v_.windowParts.customerWindowName = win.name;
  v_.windowParts.windowsCounter = window;
  v_.recipes.AssignRecipeToCustomerToRightWindow();
  AssignCustomer(window);
  SetLabel(v_.labels.customersServed, SaturatingAdd(LabelInt(v_.labels.customersServed), 1));
}

void CustomerWindows::AssignCustomer(int window) {
  SceneObject* slot = Slot(window);
  if (!slot) {
    v_.host.engine().log.Error(v_.host.Owner().Path() + ": customers has no slot for the " + kWindowTable[window].name +
                               " window");
    return;
  }
  int character = ((v_.windowParts.customerTurn % kCharacters) + kCharacters) % kCharacters;
  const std::vector<Sprite>& frames = v_.windowParts.characters[static_cast<size_t>(character)];
  if (frames.size() < 4) {
    v_.host.engine().log.Error(v_.host.Owner().Path() + ": character" + kNumberWords[static_cast<size_t>(character)] +
                               " needs a body and three face frames, it has " + std::to_string(frames.size()) +
                               " pictures");
  } else {
    if (Image* body = ImageOf(slot)) body->sprite = frames[0];
    if (Image* face = ImageOf(Parts(window).face)) face->sprite = frames[1];
  }
  v_.host.Invoke(BlinkName(window, character), kFirstBlinkDelay);
  PlayFromStart(PositionTween(*slot, 0));
  if (auto* props = slot->GetComponent<CustomerProperties>()) {
    props->recipeTypeTwoCount = 0;
    props->recipeTypeThreeCount = 0;
  }
  v_.windowParts.customerTurn = v_.windowParts.customerTurn == kCharacters - 1 ? 0 : v_.windowParts.customerTurn + 1;
  v_.host.Invoke(kWindowTable[window].patience, v_.rules.patienceStartDelay);
}

void CustomerWindows::EyesBlink(int window, int character) {
  std::string name = BlinkName(window, character);
  // Drops a blink still pending under this name, so a character returning to the window does not
  // run two loops at once.
  v_.host.CancelInvoke(name);
  Image* face = ImageOf(Parts(window).face);
  const std::vector<Sprite>& s = v_.windowParts.characters[static_cast<size_t>(character)];
  if (!face || s.size() < 4) return;
  // Open, half, closed, open again; another character's face ends the loop.
  for (size_t frame = 1; frame <= 3; ++frame) {
    if (face->sprite == s[frame]) {
      // Frame 3 goes back to 1, not 0, because frame 0 is the body.
      size_t next = frame == 3 ? 1 : frame + 1;
      face->sprite = s[next];
      v_.host.Invoke(name, kBlinkNextStep[frame]);
      return;
    }
  }
}

void CustomerWindows::CustomerProgressBar(int window) {
  const CustomerWindow& win = kWindowTable[window];
  v_.host.CancelInvoke(win.patience);
  const Ref<SceneObject>& bar = v_.windowParts.*win.timer;
  Image* fill = ImageOf(bar);
  if (!fill) {
    v_.host.engine().log.Error(v_.host.Owner().Path() + ": the " + win.name +
                               " window has no patience bar to count down");
    return;
  }
  int32_t& taken = v_.windowParts.patienceStepsTaken[static_cast<size_t>(window)];
  if (taken < v_.rules.patienceSteps) {
    ++taken;
    fill->SetFillAmount(1.0f - static_cast<float>(taken) * v_.rules.patiencePerStep);
    v_.host.Invoke(win.patience, v_.rules.patienceStepSeconds);
    return;
  }
  v_.host.CancelInvoke(win.patience);
  --v_.counters.inLevelServedCustomers;
  if (SceneObject* barParent = bar->Parent()) barParent->SetActive(false);
  SceneObject* slot = Slot(window);
  if (slot) {
    PlayFromStart(PositionTween(*slot, 1));
  }
  if (const Ref<SceneObject>& recipe = v_.windowParts.*win.windowRecipe) recipe->SetActive(false);
  if (slot) ResetCustomer(slot);
  v_.host.engine().log.Info("Time End");
}

void CustomerWindows::RefillPatience(int window) {
  v_.windowParts.patienceStepsTaken[static_cast<size_t>(window)] = 0;
  if (Image* bar = ImageOf(Parts(window).bar)) bar->SetFillAmount(1);
}

void CustomerWindows::ResetCustomer(Ref<SceneObject> customer) {
  if (!customer) return;
  if (const SlotParts* parts = PartsOf(customer.get())) {
    for (int w = 0; w < kWindows; ++w)
      if (&Parts(w) == parts) RefillPatience(w);
    Show(parts->progressBar, false);
  }
  if (auto* props = customer->GetComponent<CustomerProperties>()) {
    for (Ref<SceneObject>& selected : props->selectedItems) selected = nullptr;
    for (int c = 0; c < kItemKinds; ++c)
      for (const Ref<SceneObject>& root : props->itemRoots)
        if (SceneObject* picture = root ? root->GetChild(c) : nullptr) picture->SetActive(false);
    props->recipeValue = 0;
    props->recipeTypeTwoCount = 0;
  }
  for (const CustomerWindow& win : kWindowTable)
    if (customer->name == win.slotName) v_.host.Invoke(win.refill, v_.rules.refillDelay);
  v_.host.engine().log.Info("Customer name is : " + customer->name);
}

void CustomerWindows::CallRandomCustomer(int window) {
  const CustomerWindow& win = kWindowTable[window];
  v_.host.CancelInvoke(win.refill);
  if (SceneObject* slot = Slot(window))
    if (auto* props = slot->GetComponent<CustomerProperties>())
      for (const Ref<SceneObject>& tick : props->matchedTicks)
        if (tick) tick->SetActive(false);
  // Cleared before the selector runs, which would otherwise take the window as occupied and
  // neither refill it nor end the shift.
  gm().*win.engaged = false;
  RandomCustomerSelector();
}

}  // namespace snack
