#include "game/shift/Serving.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/TweenScale.h"
#include "game/frame/Saturating.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/MyRecipe.h"
#include "game/shift/CustomerOrder.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/CustomerRecipe.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;

// A recipe place of a two- or three-item recipe with the scheduled call
// that hides the window-recipe object once the place is delivered, and the
// controller field that call reads.
struct MultiPlace {
  // Indexes both selectedItems and matchedTicks of the customer.
  int place;
  const char* turnOff;
  Ref<SceneObject> RecipeParts::*field;
};
// Table order is search order, so the first place is tried before the second.
const MultiPlace kTwoItemPlaces[2] = {
    {kTypeTwoFirst, "TurnOffRecipeTwo_C1", &RecipeParts::recipeoffTwo_C1},
    {kTypeTwoSecond, "TurnOffRecipeTwo_C2", &RecipeParts::recipeoffTwo_C2},
};
const MultiPlace kThreeItemPlaces[3] = {
    {kTypeThreeFirst, "TurnOffRecipeThree_C1", &RecipeParts::recipeoffThree_C1},
    {kTypeThreeSecond, "TurnOffRecipeThree_C2", &RecipeParts::recipeoffThree_C2},
    {kTypeThreeThird, "TurnOffRecipeThree_C3", &RecipeParts::recipeoffThree_C3},
};

// The two reaction pictures of a customer slot are its children 3 and 4.
constexpr int kFirstReactionChild = 3;
// Exclusive end for the random draw, which therefore gives 3 or 4.
constexpr int kReactionChildrenEnd = 5;

// The food code a picture of a recipe place asks for; false without one.
bool RecipeNameOf(const Ref<SceneObject>& picture, std::string& out) {
  // On failure `out` stays as it was, so callers must test the result before comparing codes.
  const ItemName* item = picture ? picture->GetComponent<ItemName>() : nullptr;
  if (!item) return false;
  out = item->recipeName;
  return true;
}

}  // namespace

int32_t Serving::RoundHalfToEven(float tip) { return SaturatingRound(tip); }

// Only the cookie needs a name here; matching is reached through the Counter interface.
void Serving::Register(TypeBuilder<ShiftController>& b) {
  b.Method("IncreaseTimeWithCookie", [](SC& c, Ref<SceneObject> recipe) { c.serving.IncreaseTimeWithCookie(recipe); });
}

// Slots are told apart by name alone, so a slot renamed in the scene must be renamed in the
// CustomerWindows table too, or it counts as outside the windows.
int Serving::WindowOfSlot(const SceneObject& slot) {
  for (int w = 0; w < CustomerWindows::kWindows; ++w)
    if (slot.name == CustomerWindows::Window(w).slotName) return w;
  return -1;
}

// The fill returned is the share of patience left, which becomes the tip. A window without a bar
// image gives 0, and so no tip.
float Serving::StopPatience(int window) {
  const CustomerWindow& win = CustomerWindows::Window(window);
  v_.host.CancelInvoke(win.patience);
  Image* bar = ImageOf(v_.windowParts.*win.timer);
  return bar ? bar->FillAmount() : 0.0f;
}

void Serving::WalkOut(SceneObject& slot) { PlayFromStart(PositionTween(slot, 1)); }

void Serving::React(SceneObject* slot) {
  int child = v_.host.engine().random.Range(kFirstReactionChild, kReactionChildrenEnd);
  SceneObject* reaction = slot ? slot->GetChild(child) : nullptr;
  if (TweenScale* pop = reaction ? reaction->GetComponent<TweenScale>() : nullptr) pop->PlayForward();
}

void Serving::PlayRecipeComplete() {
  if (SoundManager* sound = SoundManager::Instance(v_.host.engine())) sound->PlayOneShots(sound->RecipeComplete);
}

// Has to run before the first serve: until then the stored pairs are empty and ClearWindowTick
// finds no bubble to match.
void Serving::FindChildren(ChildFinder& find) {
  for (int w = 0; w < CustomerWindows::kWindows; ++w) {
    const Ref<SceneObject>& bubble = v_.windowParts.*CustomerWindows::Window(w).windowRecipe;
    windowTicks_[static_cast<size_t>(w)] = {bubble, find.Need(bubble, "Tick")};
  }
}

// Bubbles are compared by identity, not by name. The tick count goes back to 0 even when no bubble
// matches.
void Serving::ClearWindowTick(SceneObject& itemTwo) {
  for (const auto& [bubble, tick] : windowTicks_)
    if (bubble.get() == &itemTwo) Show(tick, false);
  gm().tickCount = 0;
}

void Serving::MatchTheRecipe(Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  if (!itemOne || !itemTwo) return;
  const MyRecipe* food = itemOne->GetComponent<MyRecipe>();
  const CustomerRecipe* window = itemTwo->GetComponent<CustomerRecipe>();
  SceneObject* slot = window ? window->customerToThisRecipe.get() : nullptr;
  CustomerProperties* props = slot ? slot->GetComponent<CustomerProperties>() : nullptr;
  if (!food || !props) return;
  // The recipe size is the shift's, not the slot's: every customer of a
  // level orders the same number of items.
  const int recipeType = gm().recipeType;
  if (recipeType == 1)
    MatchOneItem(food->myRecipe, *itemOne, *itemTwo, *slot, *props);
  else if (recipeType == 2 || recipeType == 3)
    MatchMultiItem(recipeType, food->myRecipe, *itemOne, *itemTwo, *slot, *props);
}

void Serving::MatchOneItem(const std::string& code, SceneObject& itemOne, SceneObject& itemTwo, SceneObject& slot,
                           CustomerProperties& props) {
  const Ref<SceneObject>& picture = props.selectedItems[kTypeOneFirst];
  std::string wanted;
  if (!RecipeNameOf(picture, wanted) || wanted != code) return;

  v_.handled = true;
  if (v_.rules.sounds.oneItemRecipeSoundTwice) PlayRecipeComplete();
  Show(props.matchedTicks[kTypeOneFirst], true);
  // Stored before the call is scheduled, because TurnOffRecipe takes no argument and finds its
  // object in this field.
  v_.recipeParts.recipeoff = &itemTwo;
  Show(picture, false);
  v_.host.Invoke("TurnOffRecipe", kTurnOffSeconds);
  PlayRecipeComplete();
  ClearWindowTick(itemTwo);

  // A slot outside the three windows keeps the tip of the customer paid before.
  const int w = WindowOfSlot(slot);
  if (w >= 0) {
    v_.progress.tipCalc = StopPatience(w);
    const size_t element = static_cast<size_t>(w);
    // The reaction plays on the list entry with the window's number, so the customers list must
    // keep the window order Right, Middle, Left.
    React(element < v_.windowParts.customers.size() ? v_.windowParts.customers[element].get() : nullptr);
  }
  // Payment reads the price from the slot's recipeValue, so it comes before the slot is reset.
  IncreaseProgressBar_SetStars(&slot, v_.progress.tipCalc);
  WalkOut(slot);
  v_.windows.ResetCustomer(&slot);
  v_.kitchen.machines.ItemOneOff(&itemOne);
  itemOne.SetActive(false);
}

void Serving::MatchMultiItem(int recipeSize, const std::string& code, SceneObject& itemOne, SceneObject& itemTwo,
                             SceneObject& slot, CustomerProperties& props) {
  const MultiPlace* places = recipeSize == 2 ? kTwoItemPlaces : kThreeItemPlaces;
  // A delivered place's picture is hidden, so a recipe that wants the same
  // item twice takes the first delivery on its first place and the next on
  // the second.
  const MultiPlace* found = nullptr;
  // The visible picture marks a place as open. In a three-item order where the first place is
  // delivered, its hidden picture is skipped even if the code matches again.
  for (int i = 0; i < recipeSize && !found; ++i) {
    const Ref<SceneObject>& picture = props.selectedItems[static_cast<size_t>(places[i].place)];
    std::string wanted;
    if (RecipeNameOf(picture, wanted) && wanted == code && picture->ActiveSelf()) found = &places[i];
  }
  if (!found) return;

  v_.handled = true;
  // The count lives on the customer, so orders at different windows progress independently.
  int32_t& count = recipeSize == 2 ? props.recipeTypeTwoCount : props.recipeTypeThreeCount;
  ++count;
  const size_t place = static_cast<size_t>(found->place);
  // With three items the count runs 1, 2, 3, and only the third delivery pays. Earlier ones fall
  // through to the short path below, which leaves the patience countdown running.
  if (count == recipeSize) {
    React(&slot);
    PlayRecipeComplete();
    v_.kitchen.machines.ItemOneOff(&itemOne);
    Show(props.selectedItems[place], false);
    Show(props.matchedTicks[place], true);
    itemOne.SetActive(false);
    v_.recipeParts.*found->field = &itemTwo;
    v_.host.Invoke(found->turnOff, kTurnOffSeconds);
    // Cleared so that the next customer in this slot starts from an empty order.
    count = 0;
    ResetterMultipleRecipes(&itemTwo, &slot, v_.progress.tipCalc);
    return;
  }
  ClearWindowTick(itemTwo);
  v_.kitchen.machines.ItemOneOff(&itemOne);
  Show(props.selectedItems[place], false);
  Show(props.matchedTicks[place], true);
  itemOne.SetActive(false);
}

// `temp` is the customer's slot. The passed tipCalc is paid only if the slot belongs to none of
// the windows; otherwise the bar's current fill replaces it.
void Serving::ResetterMultipleRecipes(Ref<SceneObject> itemTwo, Ref<SceneObject> temp, float tipCalc) {
  if (!itemTwo || !temp) return;
  v_.recipeParts.recipeoff = itemTwo;
  v_.host.Invoke("TurnOffRecipe", kPaidTurnOffSeconds);
  ClearWindowTick(*itemTwo);
  // Only the argument takes the fill; the controller's tipCalc keeps the
  // patience of the last one-item payment.
  const int w = WindowOfSlot(*temp);
  if (w >= 0) tipCalc = StopPatience(w);
  IncreaseProgressBar_SetStars(temp, tipCalc);
  WalkOut(*temp);
  v_.windows.ResetCustomer(temp);
}

void Serving::IncreaseProgressBar_SetStars(Ref<SceneObject> temp, float tip) {
  const CustomerProperties* props = temp ? temp->GetComponent<CustomerProperties>() : nullptr;
  const int32_t price = props ? props->recipeValue : 0;
  const float starTarget = LabelFloat(v_.labels.targetCoinsForStars).value_or(0.0f);
  // A shift without a star target has nothing to measure the bar against;
  // the coins are still paid.
  v_.progress.levelProgressBarValue = starTarget > 0 ? 1.0f / starTarget : 0.0f;
  const float points = tip * v_.rules.customers.tipPointsForFullPatience;
  const float tipCoins = points * gm().tipValue;
  SetLabel(v_.labels.rewardCoins, SaturatingAdd(LabelInt(v_.labels.rewardCoins), RoundHalfToEven(tipCoins)));
  v_.progress.tipTotalSum = SaturatingAdd(v_.progress.tipTotalSum, RoundHalfToEven(points));
  // The bar counts the unrounded tip with the price.
  v_.progress.levelProgressBarValue = v_.progress.levelProgressBarValue * (tipCoins + static_cast<float>(price));
  SetLabel(v_.labels.EarnedCoins, SaturatingAdd(LabelInt(v_.labels.EarnedCoins), price));

  Image* bar = ImageOf(v_.progress.levelProgressBar);
  if (!bar) return;
  bar->SetFillAmount(bar->FillAmount() + v_.progress.levelProgressBarValue);
  const double fill = bar->FillAmount();
  const Ref<SceneObject>* stars[3] = {&v_.progress.starOne, &v_.progress.starTwo, &v_.progress.starThree};
  for (int i = 0; i < 3; ++i) {
    const Ref<SceneObject>& star = *stars[i];
    if (fill < kStarFills[i] || !star || star->ActiveSelf()) continue;
    star->SetActive(true);
    if (TweenScale* pop = star->GetComponent<TweenScale>()) pop->PlayForward();
  }
}

// Returned by value, so a caller can walk the list while serving changes the order. Without a
// CustomerOrder it is empty.
std::vector<int32_t> Serving::WaitingCustomers() const {
  const CustomerOrder* order = CustomerOrder::Instance(v_.host.engine());
  return order ? order->Order : std::vector<int32_t>();
}

void Serving::IncreaseTimeWithCookie(Ref<SceneObject> recipe) {
  const CustomerRecipe* window = recipe ? recipe->GetComponent<CustomerRecipe>() : nullptr;
  SceneObject* slot = window ? window->customerToThisRecipe.get() : nullptr;
  const int w = slot ? WindowOfSlot(*slot) : -1;
  if (w >= 0) v_.windows.RefillPatience(w);
}

}  // namespace snack
