#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Render.h"

namespace snack {

// A UI label laid out inside its box.
class Text : public Component {
 public:
  static void Describe(TypeBuilder<Text>& b);

  std::string text;
  float fontSize = 24;
  Color color;
  bool bold = false;
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  Vec2 size{200, 50};
  bool wrap = true;
  bool raycastTarget = false;
};

}  // namespace snack
