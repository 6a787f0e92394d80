/*
 * Turns a posted JSON body into one serialized payload per event, or into an error text. A batch
 * is all or nothing: one bad event refuses the whole body, and the message gives its index,
 * counted from 0.
 */
#include "server/EventBatch.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/JsonNesting.hpp"

namespace services {

bool IsAnalyticsService(std::string_view service) {
  return std::find(kAnalyticsServices.begin(), kAnalyticsServices.end(), service) !=
         kAnalyticsServices.end();
}

EventBatch ParseEventBatch(std::string_view body) {
  EventBatch batch;
  // Has to come before the dump below, which recurses once per level.
  if (NestsDeeperThan(body, kMaxJsonNesting)) {
    batch.error = "the body nests deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return batch;
  }
  // With exceptions turned off, bad input comes back as a discarded value instead of a throw.
  const auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
  if (parsed.is_discarded()) {
    batch.error = "the body is not valid JSON";
    return batch;
  }
  if (!parsed.is_object()) {
    batch.error = "the body is not a JSON object";
    return batch;
  }
  const auto events = parsed.find("events");
  if (events == parsed.end() || !events->is_array()) {
    batch.error = "the body has no \"events\" array";
    return batch;
  }
  // Filled aside, so an error at a later event leaves batch.payloads untouched.
  std::vector<std::string> payloads;
  payloads.reserve(events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    const auto& event = (*events)[i];
    if (!event.is_object()) {
      batch.error = "event " + std::to_string(i) + " is not a JSON object";
      return batch;
    }
    const auto name = event.find("name");
    if (name == event.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      batch.error = "event " + std::to_string(i) + " has no text \"name\"";
      return batch;
    }
    // Indent -1 writes one compact line; the replace handler keeps dump from throwing on invalid
    // UTF-8.
    payloads.push_back(
        event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }
  batch.payloads = std::move(payloads);
  return batch;
}

}  // namespace services
