#pragma once

#include <vector>

#include "platform/ads/StandInAdConfig.hpp"

namespace back_on_ad_testing {

// A stand-in network that fills every load, never fails a display and leaves closing to the
// person at the window.
inline platform::ads::StandInAdConfig PersonAtTheWindow() {
  platform::ads::StandInAdConfig config;
  config.fillRate = 1.0;
  config.displayFailureRate = 0.0;
  config.viewer = platform::ads::StandInAdConfig::Viewer::Person;
  return config;
}

// Back pressed on a shown ad, on that network's timings (closes from 5 s on, reward at 15 s).
struct BackCase {
  const char* name;
  bool rewarded;
  double shownFor;  // seconds the ad has been up when Back is pressed
  bool closed;
  bool paid;
};

inline const std::vector<BackCase>& BackCases() {
  static const std::vector<BackCase> cases = {
      {"interstitial counting down", false, 2.0, false, false},
      {"interstitial with its close", false, 5.5, true, false},
      {"rewarded counting down", true, 3.0, false, false},
      {"rewarded closed early", true, 6.0, true, false},
      {"rewarded after its reward", true, 15.5, true, true},
  };
  return cases;
}

}  // namespace back_on_ad_testing
