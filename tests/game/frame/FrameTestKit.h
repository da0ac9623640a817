/*
 * Builds the input event that stands for a back key press in tests.
 */
#pragma once

#include "engine/Engine.h"
#include "support/GameEngine.h"

namespace snack::test {

inline InputEvent BackKeyEvent() {
  InputEvent e;
  e.type = InputEventType::Back;
  return e;
}

}  // namespace snack::test
