#pragma once

#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdFormat.h"
#include "game/ads/HouseAdCatalogue.h"

namespace snack {

// One house advert on screen (prefabs ads/HouseBanner, ads/HouseRect,
// ads/HouseFullScreen). It shows its card and, on a full-screen advert, the
// countdown before its close control appears: a few seconds on an
// interstitial, the whole video on a rewarded one (ending in the reward),
// none on an app-open advert. Counts in real time: the game's time stands
// still behind a full-screen advert.
class HouseAdView : public Component {
 public:
  static void Describe(TypeBuilder<HouseAdView>& b);

  Ref<Image> background;  // the advert's own ground, sized to the banner width
  Ref<Text> headline;
  Ref<Text> line;
  Ref<Image> picture;
  Vec2 pictureSize{300, 200};  // the largest the picture is drawn, keeping its shape
  Ref<Image> icon;
  Ref<SceneObject> closeButton;  // the close control, once the advert may be closed
  Ref<SceneObject> countdown;    // stands where the close control will be
  Ref<Text> countdownLabel;
  Ref<SceneObject> rewardBar;  // rewarded videos: the bar and the line under it
  Ref<Image> rewardFill;
  Ref<Text> rewardLabel;

  // Shows `card` as an advert of `format`; `closableAt` is the real time the
  // close control appears, `startedAt` the time it came up.
  void Fill(AdFormat format, const HouseAdCard& card, Ticks startedAt, Ticks closableAt);
  void SetWidth(float width);
  AdFormat Format() const { return format_; }
  bool Closable() const;

  void Update() override;
  // The close control's click.
  void Close();

 private:
  void ShowTime();

  AdFormat format_ = AdFormat::Banner;
  Ticks startedAt_ = 0;
  Ticks closableAt_ = 0;
};

}  // namespace snack
