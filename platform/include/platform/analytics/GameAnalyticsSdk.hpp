#pragma once

#include <string>

#include "platform/analytics/AnalyticsValue.hpp"

namespace platform {

// GameAnalytics: design events, an event id with custom fields (a dictionary). Main thread only.
class GameAnalyticsSdk {
 public:
  virtual ~GameAnalyticsSdk() = default;

  // Reads its game keys from its own settings; a second call does nothing.
  virtual void Initialize() = 0;
  virtual void NewDesignEvent(const std::string& eventId, const AnalyticsFields& customFields) = 0;
};

}  // namespace platform
