#include "game/ads/WithoutAdverts.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManagerWrapper.h"

namespace snack {

void WithoutAdverts::Describe(TypeBuilder<WithoutAdverts>& b) {
  b.Base<Component>();
  b.Field("text", &WithoutAdverts::text);
  b.Field("sprite", &WithoutAdverts::sprite);
}

void WithoutAdverts::Start() {
  if (!AdsManagerWrapper::AdvertsOff(engine())) return;
  if (Text* label = GetComponent<Text>(); label && !text.empty()) label->text = text;
  if (Image* picture = GetComponent<Image>(); picture && sprite) picture->sprite = sprite;
}

}  // namespace snack
