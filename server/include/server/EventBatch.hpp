#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// The analytics services that collect events, in the order the status page lists them.
inline constexpr std::array<std::string_view, 4> kAnalyticsServices = {"facebook", "firebase",
                                                                       "adjust", "gameanalytics"};
bool IsAnalyticsService(std::string_view service);

// One batch of events as POST /collect/<service> receives it: {"events": [{"name": ...}, ...]}
// (the shape is documented with the endpoints in ServicesHost.hpp).
struct EventBatch {
  // Empty when the body is a batch; otherwise one line saying what is wrong with it.
  std::string error;
  // Each event object as compact JSON text, members in the order sent.
  std::vector<std::string> payloads;

  bool ok() const { return error.empty(); }
};

// Parses and checks a request body; never throws. Either every event is taken or none.
EventBatch ParseEventBatch(std::string_view body);

}  // namespace services
