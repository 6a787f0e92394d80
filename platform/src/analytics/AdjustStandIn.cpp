/*
 * Turns events and ad revenue records into JSON objects and queues them in the outbox under the
 * service "adjust". Enqueue's result is ignored, so a caller is not told when an event was not
 * stored.
 */
#include "platform/analytics/AdjustStandIn.hpp"

#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsOutbox.hpp"

namespace platform {

// The token doubles as the name, so both kinds of payload carry a name field.
void AdjustStandIn::TrackEvent(const AdjustEvent& event) {
  Enqueue(outbox_, "adjust",
          {{"name", event.token},
           {"kind", "event"},
           {"token", event.token},
           {"callbackParameters", ToJson(event.callbackParameters)}});
}

void AdjustStandIn::TrackAdRevenue(const AdRevenueRecord& record) {
  Enqueue(outbox_, "adjust",
          {{"name", "ad_revenue"},
           {"kind", "ad_revenue"},
           {"source", record.source},
           {"revenue", record.revenue},
           {"currency", record.currency},
           {"network", record.network},
           {"adUnit", record.adUnit},
           {"placement", record.placement},
           {"callbackParameters", ToJson(record.callbackParameters)}});
}

}  // namespace platform
