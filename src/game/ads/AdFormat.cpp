#include "game/ads/AdFormat.h"

namespace snack {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::MRec:
      return "MRec";
    case AdFormat::AppOpen:
      return "AppOpen";
  }
  return "?";
}

std::optional<AdFormat> AdFormatNamed(std::string_view name) {
  // Matching is exact: "MRec" gives AdFormat::MRec, while "mrec" gives nullopt.
  for (AdFormat f : kAdFormats)
    if (name == AdFormatName(f)) return f;
  return std::nullopt;
}

const char* AdPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::TopCenter:
      return "TopCenter";
    case AdPosition::BottomRight:
      return "BottomRight";
  }
  return "?";
}

}  // namespace snack
