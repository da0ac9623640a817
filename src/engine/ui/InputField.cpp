/*
 * Registers the text and its listeners, and replaces the text whole, running onEndEdit even when
 * the value is unchanged.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"

namespace snack {

void InputField::Describe(TypeBuilder<InputField>& b) {
  b.Base<Selectable>();
  b.Field("text", &InputField::text);
  b.Field("onEndEdit", &InputField::onEndEdit);
  b.Method("SetText", [](InputField& f, const std::string& value) { f.SetText(value); });
}

void InputField::SetText(const std::string& value) {
  // Stored before the call so that listeners read the new text.
  text = value;
  engine().Call(onEndEdit);
}

}  // namespace snack
