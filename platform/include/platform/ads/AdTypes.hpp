#pragma once

#include <string>

namespace platform::ads {

// The plain records a mediation SDK hands to its callbacks.

// What the network says about an ad: filled when it loads, passed again with every later callback
// of the same ad. `revenue` is in US dollars for one impression (0 until the ad has been priced).
struct AdInfo {
  std::string adUnitIdentifier;
  std::string format;  // "INTER", "REWARDED", "BANNER"
  std::string networkName;
  std::string placement;
  double revenue = 0.0;
};

// Why a load or a display failed.
struct AdError {
  int code = 0;
  std::string message;
};

// What a rewarded ad grants when it has been watched to the end.
struct AdReward {
  std::string label;
  int amount = 0;
};

// Where a banner sits on the screen.
enum class BannerPosition { TopCenter, BottomCenter };

}  // namespace platform::ads
