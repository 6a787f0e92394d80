#pragma once

#include <optional>
#include <string>

#include "platform/analytics/GameAnalyticsSdk.hpp"

namespace platform {

class AnalyticsOutbox;

// The services host's stand-in: each event goes into the outbox as the service's wire shape,
// gameanalytics {"name": id, "eventId": id, "customFields": {name: value}}
// for the uploader to take to POST /collect/gameanalytics.
// The outbox must outlive the stand-in; null: the events go nowhere. Main thread only.
class GameAnalyticsStandIn final : public GameAnalyticsSdk {
 public:
  explicit GameAnalyticsStandIn(AnalyticsOutbox* outbox) : outbox_(outbox) {}
  void Initialize() override { initialized_ = true; }
  bool Initialized() const { return initialized_; }
  void NewDesignEvent(const std::string& eventId, const AnalyticsFields& customFields) override;

 private:
  AnalyticsOutbox* outbox_;
  bool initialized_ = false;
};

}  // namespace platform
