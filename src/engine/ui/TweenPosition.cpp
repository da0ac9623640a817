/*
 * Writes the tweened value over the object's whole localPosition, all axes together.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/SceneObject.h"

namespace snack {

void TweenPosition::Apply(Vec3 value) { Owner().localPosition = value; }

}  // namespace snack
