#pragma once

#include <functional>

namespace platform {

// The platform's answer to "may this app track the user across apps".
enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

// Asks the platform once for tracking authorisation. Where the platform has no such question
// (Android, and here) the answer is Authorized at once. `done` runs on the main thread.
class TrackingAuthorization {
 public:
  virtual ~TrackingAuthorization() = default;
  virtual void Request(std::function<void(TrackingStatus)> done) = 0;
};

}  // namespace platform
