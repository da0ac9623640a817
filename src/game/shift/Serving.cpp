#include "game/shift/Serving.h"

#include "game/shift/ShiftController.h"

namespace snack {

void Serving::Register(TypeBuilder<ShiftController>&) {}

void Serving::MatchTheRecipe(Ref<SceneObject>, Ref<SceneObject>) {}
void Serving::ResetterMultipleRecipes(Ref<SceneObject>, Ref<SceneObject>, float) {}
void Serving::IncreaseProgressBar_SetStars(Ref<SceneObject>, float) {}
void Serving::IncreaseTimeWithCookie(Ref<SceneObject>) {}

}  // namespace snack
