#pragma once

#include <optional>
#include <string>

#include "platform/analytics/FirebaseAnalytics.hpp"

namespace platform {

class AnalyticsOutbox;

// The services host's stand-in: each event goes into the outbox as the service's wire shape,
// firebase {"name": name, "parameters": [{"name", "type", "value"}]}, type one of "int64",
// "double", "string", "null" for the uploader to take to POST /collect/firebase. The outbox must
// outlive the stand-in; null: the events go nowhere. Main thread only.
class FirebaseAnalyticsStandIn final : public FirebaseAnalytics {
 public:
  explicit FirebaseAnalyticsStandIn(AnalyticsOutbox* outbox) : outbox_(outbox) {}
  void LogEvent(const std::string& name, const AnalyticsFields& parameters) override;

 private:
  AnalyticsOutbox* outbox_;
};

}  // namespace platform
