#pragma once

#include <optional>
#include <string>

#include "platform/analytics/AdjustSdk.hpp"

namespace platform {

class AnalyticsOutbox;

// The services host's stand-in: each event goes into the outbox as the service's wire shape,
// adjust {"name": token, "kind": "event", "token", "callbackParameters": [{"name", "value"}]} or
// {"kind": "ad_revenue", "name": "ad_revenue", "source", "revenue", "currency", "network",
// "adUnit", "placement", "callbackParameters"} for the uploader to take to POST /collect/adjust.
// The outbox must outlive the stand-in; null: the events go nowhere. Main thread only.
class AdjustStandIn final : public AdjustSdk {
 public:
  explicit AdjustStandIn(AnalyticsOutbox* outbox) : outbox_(outbox) {}
  void TrackEvent(const AdjustEvent& event) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;

 private:
  AnalyticsOutbox* outbox_;
};

}  // namespace platform
