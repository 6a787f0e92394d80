#pragma once

#include <string>

#include "platform/analytics/AnalyticsValue.hpp"

namespace platform {

// Firebase Analytics: an event name with typed parameters (64-bit integer, double, text or
// null), kept in the order given, a name given twice included. Main thread only.
class FirebaseAnalytics {
 public:
  virtual ~FirebaseAnalytics() = default;

  virtual void LogEvent(const std::string& name, const AnalyticsFields& parameters) = 0;
};

}  // namespace platform
