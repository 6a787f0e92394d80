/*
 * Queues events in the outbox under "firebase", with each parameter as an object that states its
 * type beside its value.
 */
#include "platform/analytics/FirebaseAnalyticsStandIn.hpp"

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsOutbox.hpp"

namespace platform {

namespace {

// The case numbers are positions in the AnalyticsValue variant, so reordering its alternatives
// would mislabel values without a compile error.
const char* TypeName(const AnalyticsValue& value) {
  switch (value.index()) {
    case 1:
      return "int64";
    case 2:
      return "double";
    case 3:
      return "string";
    default:
      return "null";
  }
}

}  // namespace

void FirebaseAnalyticsStandIn::LogEvent(const std::string& name,
                                        const AnalyticsFields& parameters) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [key, value] : parameters) {
    list.push_back({{"name", key}, {"type", TypeName(value)}, {"value", ToJson(value)}});
  }
  Enqueue(outbox_, "firebase", {{"name", name}, {"parameters", std::move(list)}});
}

}  // namespace platform
