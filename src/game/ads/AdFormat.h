#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace snack {

// The five kinds of advert the game asks for.
enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2, MRec = 3, AppOpen = 4 };

inline constexpr std::array<AdFormat, 5> kAdFormats = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner,
                                                       AdFormat::MRec, AdFormat::AppOpen};

// The two screen places the game puts banners at.
enum class AdPosition : int32_t { TopCenter = 0, BottomRight = 1 };

// "Interstitial", "Rewarded", "Banner", "MRec", "AppOpen": the names the
// settings files, the driver and the revenue report use.
const char* AdFormatName(AdFormat format);
std::optional<AdFormat> AdFormatNamed(std::string_view name);
const char* AdPositionName(AdPosition position);

// Interstitials, rewarded videos and app-open adverts take the whole screen
// until the player closes them; banners and medium rectangles sit in a corner.
inline bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner && format != AdFormat::MRec; }

// What a paid impression reports: which unit was seen, through which
// network, and what it earned (US dollars).
struct AdImpression {
  std::string unitId;
  std::string format;  // the service's name of the format, e.g. "Interstitial"
  std::string networkName;
  double revenue = 0;
};

}  // namespace snack
