#pragma once

#include <optional>
#include <string>

#include "platform/analytics/AnalyticsValue.hpp"

namespace platform {

// Facebook app events. The SDK initialises in the background: events logged before
// IsInitialized() turns true are the caller's to drop. Main thread only.
class FacebookSdk {
 public:
  virtual ~FacebookSdk() = default;

  // Starts the initialisation (no completion callback); a second call does nothing.
  virtual void Init() = 0;
  virtual bool IsInitialized() const = 0;
  // An app event with an optional value to sum and its parameters (a dictionary).
  virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                           const AnalyticsFields& parameters) = 0;
};

}  // namespace platform
