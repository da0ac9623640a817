#include "game/shift/RecipeBook.h"

#include "game/shift/ShiftController.h"

namespace snack {

void RecipeBook::Register(TypeBuilder<ShiftController>&) {}

void RecipeBook::SetRecipesOfCustomers() {}
void RecipeBook::AssignRecipeToCustomerToRightWindow() {}
std::string RecipeBook::GetNameOfRecipeWindow(const std::string&) { return {}; }
void RecipeBook::TurnOff(Ref<SceneObject> ShiftController::*) {}

}  // namespace snack
