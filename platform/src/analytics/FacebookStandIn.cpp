/*
 * Simulates an SDK that becomes ready some time after Init, and queues its app events in the
 * outbox under "facebook".
 */
#include "platform/analytics/FacebookStandIn.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Time.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"

namespace platform {

void FacebookStandIn::Init() {
  // Only the first call sets the start. With a start of 10 and a delay of 2, IsInitialized turns
  // true at 12.
  if (!startedAt_) startedAt_ = engine::Time::RealTime();
}

bool FacebookStandIn::IsInitialized() const {
  return startedAt_ && engine::Time::RealTime() >= *startedAt_ + initDelay_;
}

void FacebookStandIn::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                  const AnalyticsFields& parameters) {
  // An absent sum stays null, distinct from a real 0.
  nlohmann::json payload{{"name", name}, {"valueToSum", nullptr}};
  if (valueToSum) payload["valueToSum"] = *valueToSum;
  payload["parameters"] = ToJsonObject(parameters);
  Enqueue(outbox_, "facebook", payload);
}

}  // namespace platform
