#pragma once

#include <string>

#include "engine/core/Event.hpp"

namespace platform {

// What the mediation SDK tells about one paid impression.
struct AdImpressionInfo {
  std::string networkName;
  std::string adUnitIdentifier;
  double revenue = 0.0;  // US dollars
};

// The mediation SDK's revenue-paid events, one per format, raised on the main thread by whoever
// stands in for the mediation SDK. Process-wide; Reset empties them (tests).
class AdRevenuePaid {
 public:
  AdRevenuePaid() = delete;

  static inline engine::Event<void(const std::string& adUnitId, const AdImpressionInfo& info)>
      Interstitial;
  static inline engine::Event<void(const std::string& adUnitId, const AdImpressionInfo& info)>
      Rewarded;
  static inline engine::Event<void(const std::string& adUnitId, const AdImpressionInfo& info)>
      Banner;

  static void Reset() {
    Interstitial.Clear();
    Rewarded.Clear();
    Banner.Clear();
  }
};

}  // namespace platform
