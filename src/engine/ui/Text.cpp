/*
 * Registers a label's text, look, layout box and pointer catching by name. The alignments list a
 * name for each enum value, so a new value needs its entry here too.
 */
#include "engine/ui/Text.h"

namespace snack {

void Text::Describe(TypeBuilder<Text>& b) {
  b.Base<Component>();
  b.Field("text", &Text::text);
  b.Field("fontSize", &Text::fontSize);
  b.Field("color", &Text::color);
  b.Field("bold", &Text::bold);
  b.Enum("halign", &Text::halign, {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
  b.Enum("valign", &Text::valign, {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
  b.Field("size", &Text::size);
  b.Field("wrap", &Text::wrap);
  b.Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace snack
