#pragma once

#include <memory>
#include <string>

#include "ads/AdRevenueRecord.hpp"

// Where the advertising code sends what the analytics and attribution services must hear: the
// ad-revenue record of every paid impression, the coffee break's custom events and the app-open
// event. The default hands them to the game's analytics (Adjust's ad-revenue API of the services
// context, FB_Init's custom and app-open events); Install replaces it (a test double). Main
// thread only.
class AdsReporting {
 public:
  virtual ~AdsReporting() = default;

  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  // A custom analytics event with the player's level ("inter_callback").
  virtual void CustomEvent(const std::string& name, int level) = 0;
  virtual void AppOpenEvent() = 0;

  static AdsReporting& Current();
  // nullptr brings back the logging default.
  static void Install(std::unique_ptr<AdsReporting> reporting);
};
