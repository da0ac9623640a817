#include "game/kitchen/ItemProperty.h"

namespace snack {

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

void ItemProperty::OnItemClicked() {}

void ItemProperty::ShowTick() {
  if (lastTapSelected_ && tick) tick->SetActive(true);
}

}  // namespace snack
