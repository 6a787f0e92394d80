/*
 * Queues design events in the outbox under "gameanalytics"; the event id also serves as the name,
 * and custom fields become one JSON object.
 */
#include "platform/analytics/GameAnalyticsStandIn.hpp"

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsOutbox.hpp"

namespace platform {

void GameAnalyticsStandIn::NewDesignEvent(const std::string& eventId,
                                          const AnalyticsFields& customFields) {
  Enqueue(outbox_, "gameanalytics",
          {{"name", eventId}, {"eventId", eventId}, {"customFields", ToJsonObject(customFields)}});
}

}  // namespace platform
