#include "engine/Engine.h"
#include "game/GameDriver.h"
#include "game/shift/CustomerProperties.h"
#include "game/shift/ItemName.h"
#include "game/shift/ShiftController.h"

namespace snack {

namespace {

using SC = ShiftController;

// The running record can still hold a controller whose screen is destroyed or hidden, so both are
// filtered out. With two live shifts the donut one is found first and the burger one replaces it
// only if Current names it.
ShiftController* LiveShift(Engine& engine) {
  ShiftController* found = nullptr;
  for (Shop shop : {Shop::Donut, Shop::Burger}) {
    ShiftController* s = ShiftController::Running(engine, shop);
    if (!s || s->Owner().IsDestroyed() || !s->Owner().ActiveInHierarchy()) continue;
    // Two live shifts never happen in play; GameManager then says which one is on.
    if (!found || s == ShiftController::Current(engine)) found = s;
  }
  return found;
}

Json Float(float v) { return Json(static_cast<double>(v)); }

// Null means the label holds no readable number, which keeps it apart from a real target of 0.
Json StarTarget(const Ref<Text>& label) {
  const std::optional<float> v = LabelFloat(label);
  return v ? Float(*v) : Json(nullptr);
}

// Null means there is no image, whereas 0 means an empty bar.
Json Fill(const Ref<SceneObject>& o) {
  Image* image = ImageOf(o);
  return image ? Float(image->FillAmount()) : Json(nullptr);
}

struct Panel {
  const char* name;
  Ref<SceneObject> ShiftController::*field;
};
const Panel kPanels[] = {
    {"tutorial", &SC::tutorial},           {"briefing", &SC::briefing},
    {"pauseDialog", &SC::pauseDialog},     {"levelPass", &SC::levelPass},
    {"levelFail", &SC::levelFail},         {"levelFailExtraCustomerDialog", &SC::levelFailExtraCustomerDialog},
    {"RateUsDialog", &SC::RateUsDialog},   {"Market", &SC::Market},
    {"upgradeDialog", &SC::upgradeDialog},
};

Json Customer(ShiftController& shift, int window) {
  const CustomerWindow& win = CustomerWindows::Window(window);
  Json c = Json::MakeObject();
  c.Set("window", win.name);
  c.Set("engaged", GameManager::Running(shift.engine()).*win.engaged);
  int character = shift.windows.CharacterOn(window);
  // CharacterOn counts from 0 and is negative when nobody is there; the report counts from 1, so 0
  // becomes 1, matching characterOne.
  c.Set("character", character < 0 ? Json(nullptr) : Json(character + 1));
  Json recipe = Json::MakeArray();
  Json delivered = Json::MakeArray();
  SceneObject* slot = shift.windows.Slot(window);
  if (auto* props = slot ? slot->GetComponent<CustomerProperties>() : nullptr) {
    for (int p = 0; p < kRecipePlaces; ++p) {
      SceneObject* picture = props->selectedItems[static_cast<size_t>(p)].get();
      // An empty place is skipped in both arrays, which keeps recipe and delivered in step:
      // pictures at places 1 and 2 only give two entries in each, at indexes 0 and 1.
      if (!picture) continue;
      const ItemName* item = picture->GetComponent<ItemName>();
      recipe.Push(item ? Json(item->recipeName) : Json(nullptr));
      delivered.Push(Shown(props->matchedTicks[static_cast<size_t>(p)]));
    }
  }
  c.Set("recipe", std::move(recipe));
  c.Set("delivered", std::move(delivered));
  c.Set("patience", Fill(shift.*win.timer));
  return c;
}

}  // namespace

void ReportShiftState(Engine& engine, Json& state) {
  ShiftController* shift = LiveShift(engine);
  if (!shift) {
    // With no live shift only this key is written, so a reader must test it before using the
    // others.
    state.Set("shop", nullptr);
    return;
  }
  GameManager& gm = GameManager::Running(engine);
  state.Set("shop", shift->rules.name);
  state.Set("level", gm.currentLevel);
  state.Set("totalCustomers", LabelInt(shift->totalCustomers));
  state.Set("customersServed", LabelInt(shift->customersServed));
  state.Set("objective", gm.levelObjective);
  state.Set("target", LabelInt(shift->targetCoins));
  state.Set("starTarget", StarTarget(shift->targetCoinsForStars));
  state.Set("earned", LabelInt(shift->EarnedCoins));
  state.Set("tips", LabelInt(shift->rewardCoins));
  state.Set("progress", Fill(shift->levelProgressBar));
  int stars = 0;
  for (const Ref<SceneObject>* star : {&shift->starOne, &shift->starTwo, &shift->starThree})
    if (Shown(*star)) ++stars;
  state.Set("stars", stars);
  Json panels = Json::MakeArray();
  for (const Panel& p : kPanels)
    if (Shown(shift->*p.field)) panels.Push(p.name);
  state.Set("panels", std::move(panels));
  Json customers = Json::MakeArray();
  for (int w = 0; w < CustomerWindows::kWindows; ++w) customers.Push(Customer(*shift, w));
  state.Set("customers", std::move(customers));
}

}  // namespace snack
