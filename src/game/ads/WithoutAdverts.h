#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace snack {

// What a picture or a label shows when no adverts can show this run
// (AdsManagerWrapper::AdvertsOff): a button that plays a rewarded video says
// what it gives instead of "Watch", and drops its video icon, so that no
// advert word or mark is left on screen. With adverts on it changes nothing.
class WithoutAdverts : public Component {
 public:
  static void Describe(TypeBuilder<WithoutAdverts>& b);

  std::string text;  // the object's label without adverts; empty: left as it is
  Sprite sprite;     // the object's picture without adverts; none: left as it is

  void Start() override;
};

}  // namespace snack
