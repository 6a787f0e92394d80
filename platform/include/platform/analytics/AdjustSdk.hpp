#pragma once

#include <string>
#include <utility>

#include "platform/analytics/AnalyticsValue.hpp"

namespace platform {

// An Adjust event: the event token and its callback parameters (texts, in the order added; a
// name added twice is sent twice).
struct AdjustEvent {
  std::string token;
  AnalyticsTexts callbackParameters{};

  void AddCallbackParameter(std::string name, std::string value) {
    callbackParameters.emplace_back(std::move(name), std::move(value));
  }
};

// One paid advertisement impression as Adjust records it: who served it (`source`, e.g.
// "applovin_max_sdk"), what it earned (`revenue` in `currency`, e.g. "USD"), the network that
// filled it, the ad unit and placement, and callback parameters of the caller's.
struct AdRevenueRecord {
  std::string source;
  double revenue = 0.0;
  std::string currency = "USD";
  std::string network{};
  std::string adUnit{};
  std::string placement{};
  AnalyticsTexts callbackParameters{};
};

// Adjust attribution and revenue. Main thread only.
class AdjustSdk {
 public:
  virtual ~AdjustSdk() = default;

  virtual void TrackEvent(const AdjustEvent& event) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace platform
