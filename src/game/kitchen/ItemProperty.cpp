#include "game/kitchen/ItemProperty.h"

#include "game/frame/GameManager.h"
#include "game/frame/SceneHelpers.h"
#include "game/frame/SoundManager.h"
#include "game/kitchen/Counter.h"
#include "game/kitchen/Kitchen.h"

namespace snack {

namespace {

bool ShownInScene(const Ref<SceneObject>& o) { return o && o->ActiveInHierarchy(); }

}  // namespace

void ItemProperty::Describe(TypeBuilder<ItemProperty>& b) {
  using C = ItemProperty;
  b.Base<Component>();
  b.Field("tick", &C::tick);
  b.Field("item1", &C::item1);
  b.Field("item2", &C::item2);
  b.Field("CheckForCustomer", &C::CheckForCustomer);
  b.Field("customers", &C::customers);
  b.Field("CheckforBurger", &C::CheckforBurger);
  b.Field("b1", &C::b1);
  b.Field("b2", &C::b2);
  b.Field("b3", &C::b3);
  b.Field("b4", &C::b4);
  b.Field("CheckforBase", &C::CheckforBase);
  b.Field("isSprinkles", &C::isSprinkles);
  b.Field("checkForDustbin", &C::checkForDustbin);
  b.Field("m_DustBin", &C::m_DustBin);
  b.Field("isDustBinitem1", &C::isDustBinitem1);
  b.Field("isDustBin", &C::isDustBin);
  b.Field("lastObject", &C::lastObject);
  b.Field("a", &C::a);
  b.Method("OnItemClicked", &C::OnItemClicked);
  b.Method("ShowTick", &C::ShowTick);
}

void ItemProperty::Start() { a = lastObject; }

void ItemProperty::OnItemClicked() {
  Engine& e = engine();
  lastTapSelected_ = false;
  GameManager* gm = GameManager::Instance(e);
  if (!gm) return;
  if (SoundManager* sound = SoundManager::Instance(e)) sound->PlayOneShots(sound->Tap);

  // A tap on the selected item deselects it and routes nothing.
  if (tick && tick->ActiveSelf()) {
    tick->SetActive(false);
    gm->tickCount = 0;
    return;
  }
  gm->itemTwoClicked = &Owner();
  gm->tickCount = 1;
  if (gm->previousTick) gm->previousTick->SetActive(false);
  lastTapSelected_ = true;

  Kitchen* kitchen = Kitchen::Current(e);
  if (kitchen) RouteStep(*kitchen);
  DustbinSteps(kitchen);

  gm->previousTick = tick;
  gm->itemOneClicked = &Owner();
}

void ItemProperty::ShowTick() {
  // An item the tap itself put away (served, thrown out) keeps no tick to
  // reappear with.
  if (lastTapSelected_ && tick && Owner().ActiveSelf()) tick->SetActive(true);
}

void ItemProperty::RouteStep(Kitchen& kitchen) {
  if (!kitchen.view.rules.places.traysTakeBuns) {
    if (CheckforBurger) checkburgar();
    if (CheckforBase) checkBase();
    if (CheckForCustomer) checkcustomer();
    if (!CheckForCustomer && !isDustBin) Route(&kitchen, item1, item2);
    return;
  }
  // Burger shop: the tray mode offers the burner item to the buns itself,
  // so the fixed pair is not routed after it.
  if (CheckforBurger) Checkburgersburger();
  if (CheckforBase) checkBaseBurger();
  if (CheckForCustomer)
    checkcustomerBurger();
  else if (!isDustBin && !CheckforBurger)
    Route(&kitchen, item1, item2);
}

void ItemProperty::DustbinSteps(Kitchen* kitchen) {
  if (checkForDustbin) Route(kitchen, &Owner(), m_DustBin);
  if (isDustBin) Route(kitchen, lastObject, m_DustBin);
  ItemProperty* bin = DustbinItem();
  if (isDustBinitem1) {
    if (bin) bin->lastObject = &Owner();
    // A tap that an action consumed (a serve) leaves nothing to throw away.
    if (kitchen && kitchen->view.handled && bin) bin->lastObject = m_DustBin;
  } else if (bin) {
    bin->lastObject = a;
  }
}

void ItemProperty::Route(Kitchen* kitchen, Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo) {
  if (kitchen) kitchen->router.TickBasedNaviagtion(itemOne, itemTwo);
}

ItemProperty* ItemProperty::DustbinItem() const {
  return m_DustBin ? m_DustBin->GetComponent<ItemProperty>() : nullptr;
}

std::array<Ref<SceneObject>, 4> ItemProperty::TraySlots() const { return {b1, b2, b3, b4}; }

void ItemProperty::checkburgar() {
  Kitchen* kitchen = Kitchen::Current(engine());
  for (const Ref<SceneObject>& slot : TraySlots()) {
    const TrayChildren* c = kitchen ? kitchen->view.places.TrayChildrenOf(slot.get()) : nullptr;
    if (c && ShownInScene(slot) && !Shown(c->chocolate) && !Shown(c->strawberry)) {
      item2 = slot;
      return;
    }
  }
  // No slot can take a glaze: the pair (item, item) matches no routing row.
  item2 = &Owner();
}

void ItemProperty::checkBase() {
  if (Kitchen* kitchen = Kitchen::Current(engine())) SearchForBase(*kitchen);
}

void ItemProperty::checkBaseBurger() { checkBase(); }

void ItemProperty::SearchForBase(Kitchen& kitchen) {
  const auto& search = kitchen.view.rules.taps.toppingSearch[isSprinkles ? 0 : 1];
  for (const Ref<SceneObject>& slot : TraySlots()) {
    const TrayChildren* c = kitchen.view.places.TrayChildrenOf(slot.get());
    if (c && ShownInScene(slot) && Shown(c->*search[0]) && !Shown(c->*search[1])) {
      item2 = slot;
      return;
    }
  }
}

void ItemProperty::Checkburgersburger() {
  Kitchen* kitchen = Kitchen::Current(engine());
  if (!kitchen) return;
  bool& handled = kitchen->view.handled;
  handled = false;
  // Only tray One consumes the tap; the later slots are offered the burner
  // item too, and refuse it once its food has moved.
  for (const Ref<SceneObject>& slot : TraySlots())
    if (ShownInScene(slot) && !handled) Route(kitchen, &Owner(), slot);
}

void ItemProperty::checkcustomer() {
  if (Kitchen* kitchen = Kitchen::Current(engine())) OfferToCustomers(*kitchen);
}

void ItemProperty::checkcustomerBurger() { checkcustomer(); }

void ItemProperty::OfferToCustomers(Kitchen& kitchen) {
  bool& handled = kitchen.view.handled;
  handled = false;
  // A copy: a serve sends the customer away, and the walk-out may rewrite the list.
  const std::vector<int32_t> arrivals = kitchen.view.counter.WaitingCustomers();
  for (size_t i = 0; i < 3 && i < arrivals.size(); ++i) {
    const int32_t customer = arrivals[i];
    if (customer < 1 || customer > static_cast<int32_t>(customers.size()) || handled) continue;
    const Ref<SceneObject>& recipe = customers[static_cast<size_t>(customer - 1)];
    if (ShownInScene(recipe)) kitchen.view.counter.MatchTheRecipe(&Owner(), recipe);
  }
  if (kitchen.view.rules.taps.offerDisarmsDustbin && handled && isDustBinitem1)
    if (ItemProperty* bin = DustbinItem()) bin->lastObject = m_DustBin;
}

}  // namespace snack
