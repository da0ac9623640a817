#include "game/ads/WithoutAdverts.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

void WithoutAdverts::Describe(TypeBuilder<WithoutAdverts>& b) {
  b.Base<Component>();
  b.Field("label", &WithoutAdverts::label);
  b.Field("text", &WithoutAdverts::text);
  b.Field("picture", &WithoutAdverts::picture);
  b.Field("sprite", &WithoutAdverts::sprite);
}

void WithoutAdverts::Start() {
  if (!AdsManagerWrapper::AdvertsOff(engine())) return;
  Text* words = label ? label.get() : GetComponent<Text>();
  if (words && !text.empty()) words->text = text;
  Image* image = picture ? picture.get() : GetComponent<Image>();
  if (image && sprite) image->sprite = sprite;
}

}  // namespace snack
