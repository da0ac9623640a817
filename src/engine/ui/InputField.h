#pragma once

#include <string>

#include "engine/Value.h"
#include "engine/ui/Selectable.h"

namespace snack {

// A text entry box. There is no on-screen typing: the text arrives whole
// (from the driver or a platform dialog) through SetText.
class InputField : public Selectable {
 public:
  static void Describe(TypeBuilder<InputField>& b);

  // Stores the text and runs onEndEdit, as finishing an edit would.
  void SetText(const std::string& value);

  bool OnPointerDown(const PointerEvent&) override { return true; }
  bool OnPointerUp(const PointerEvent&) override { return true; }

  std::string text;
  Listeners onEndEdit;
};

}  // namespace snack
