#pragma once

#include <optional>
#include <string>

#include "platform/analytics/FacebookSdk.hpp"

namespace platform {

class AnalyticsOutbox;

// The services host's stand-in: each event goes into the outbox as the service's wire shape,
// facebook {"name": event name, "valueToSum": number|null, "parameters": {name: value}}
// for the uploader to take to POST /collect/facebook.
// Reports itself initialised `initDelaySeconds` of real time after Init (the engine's clock, so a
// headless run's virtual clock drives it).
// The outbox must outlive the stand-in; null: the events go nowhere. Main thread only.
class FacebookStandIn final : public FacebookSdk {
 public:
  FacebookStandIn(AnalyticsOutbox* outbox, double initDelaySeconds)
      : outbox_(outbox), initDelay_(initDelaySeconds) {}

  void Init() override;
  bool IsInitialized() const override;
  void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                   const AnalyticsFields& parameters) override;

 private:
  AnalyticsOutbox* outbox_;
  double initDelay_;
  std::optional<double> startedAt_;
};

}  // namespace platform
