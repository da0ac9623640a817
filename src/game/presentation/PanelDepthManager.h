#pragma once

#include <cstdint>

#include "engine/Engine.h"

namespace snack {

// Lifts a panel above or below the rest at creation: adds its offsets to the
// sorting order of every sprite renderer and every canvas on and below its
// object, inactive ones included. With inHundreds the offsets count in
// hundreds (2 means 200).
class PanelDepthManager : public Component {
 public:
  static void Describe(TypeBuilder<PanelDepthManager>& b);

  int32_t SpriteRenderer_Depth_Offset = 0;
  int32_t Canvas_Depth_Offset = 0;
  bool inHundreds = false;

  void Awake() override;
};

}  // namespace snack
