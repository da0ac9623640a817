#pragma once

#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace snack {

class Image;
class Text;

// What a label and a picture show when no adverts can show this run
// (AdsManagerWrapper::AdvertsOff): a button that plays a rewarded video says
// what it gives instead of "Watch" and drops its video icon, so that no advert
// word or mark is left on screen. With adverts on it changes nothing.
class WithoutAdverts : public Component {
 public:
  static void Describe(TypeBuilder<WithoutAdverts>& b);

  Ref<Text> label;     // the label to change; none: the one on this object
  std::string text;    // what it says without adverts; empty: left as it is
  Ref<Image> picture;  // the picture to change; none: the one on this object
  Sprite sprite;       // what it shows without adverts; none: left as it is

  void Start() override;
};

}  // namespace snack
