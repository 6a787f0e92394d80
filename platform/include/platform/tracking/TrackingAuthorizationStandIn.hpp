#pragma once

#include <functional>

#include "platform/tracking/TrackingAuthorization.hpp"

namespace platform {

// No tracking question on this platform: authorised at once.
class TrackingAuthorizationStandIn final : public TrackingAuthorization {
 public:
  void Request(std::function<void(TrackingStatus)> done) override {
    if (done) done(TrackingStatus::Authorized);
  }
};

}  // namespace platform
