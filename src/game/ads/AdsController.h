#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace snack {

class SceneObject;

// Ties adverts to a scene object: while the object is shown, its advert
// badge (adsIcon) shows too (unless adverts are off this run), the top banner
// is asked for and an interstitial comes up; when it goes, the badge goes and
// the top banner is asked for again.
class AdsController : public Component {
 public:
  static void Describe(TypeBuilder<AdsController>& b);

  Ref<SceneObject> adsIcon;
  int32_t IndexToCallAd = 0;  // registered as "_IndexToCallAd"; not read
  int32_t _menuIndex = 0;     // not read

  void OnEnable() override;
  void OnDisable() override;
};

// The outer holder of _Adsenable; it does nothing itself.
namespace AnabledisableAds {

// While its scene object is shown, the medium rectangle stands at the bottom
// right (registered as "_Adsenable").
class Adsenable : public Component {
 public:
  static void Describe(TypeBuilder<Adsenable>& b);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace AnabledisableAds
}  // namespace snack
