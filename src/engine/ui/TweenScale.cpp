/*
 * Writes the tweened value over the object's whole localScale, all axes together.
 */
#include "engine/ui/TweenScale.h"

#include "engine/SceneObject.h"

namespace snack {

void TweenScale::Apply(Vec3 value) { Owner().localScale = value; }

}  // namespace snack
