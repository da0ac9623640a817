#include "game/shift/CustomerOrder.h"

#include <string>

namespace snack {

namespace {

struct OrderInstance {
  Ref<CustomerOrder> order;
};

}  // namespace

void CustomerOrder::Describe(TypeBuilder<CustomerOrder>& b) {
  using C = CustomerOrder;
  b.Base<Component>();
  b.Field("Order", &C::Order);
  b.Field("counter", &C::counter);
  b.Method("addCustomer", &C::addCustomer);
  b.Method("DoneCustomer", &C::DoneCustomer);
}

CustomerOrder* CustomerOrder::Instance(Engine& engine) { return engine.Local<OrderInstance>().order.get(); }

void CustomerOrder::Start() {
  counter = 0;
  engine().Local<OrderInstance>().order = this;
}

void CustomerOrder::OnDestroy() {
  auto& slot = engine().Local<OrderInstance>().order;
  if (slot.get() == this) slot = nullptr;
}

void CustomerOrder::addCustomer(int cusId) {
  // Arrivals and leaves come in pairs, so the list never overflows; a scene
  // that calls addCustomer twice for one walk-in is told so rather than
  // writing past the end.
  if (counter < 0 || counter >= static_cast<int32_t>(Order.size())) {
    engine().log.Warning("customerOrder on " + Owner().Path() + ": addCustomer(" + std::to_string(cusId) +
                         ") with all " + std::to_string(Order.size()) + " entries in use; ignored");
    return;
  }
  Order[static_cast<size_t>(counter)] = cusId;
  ++counter;
}

void CustomerOrder::DoneCustomer(int cusId) {
  if (Order.empty()) return;
  size_t last = Order.size() - 1;
  size_t a = 0;
  for (size_t i = 0; i <= last && i < 3; ++i)
    if (Order[i] == cusId) a = i;
  for (size_t i = a; i < last; ++i) Order[i] = Order[i + 1];
  Order[last] = 0;
  counter = counter - 1 < 0 ? 0 : counter - 1;
}

}  // namespace snack
