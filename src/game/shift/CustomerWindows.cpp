#include "game/shift/CustomerWindows.h"

#include "game/shift/ShiftController.h"

namespace snack {

void CustomerWindows::Register(TypeBuilder<ShiftController>&) {}

void CustomerWindows::RandomCustomerSelector() {}
void CustomerWindows::CustomerAppearenceAfterInterval() {}
void CustomerWindows::CustomerAppearenceAfterInterval2() {}
void CustomerWindows::AssignCustomer(int) {}
void CustomerWindows::CustomerProgressBar(int) {}
void CustomerWindows::ResetCustomer(Ref<SceneObject>) {}
void CustomerWindows::CallRandomCustomer(int) {}
void CustomerWindows::EyesBlink(int, int) {}

}  // namespace snack
