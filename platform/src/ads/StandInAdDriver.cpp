/*
 * Calls the sdk's Pump on each Update, and does nothing once sdk is null.
 */
#include "platform/ads/StandInAdDriver.hpp"

#include "platform/ads/StandInMediationSdk.hpp"

namespace platform::ads {

void StandInAdDriver::Update() {
  if (sdk != nullptr) sdk->Pump();
}

}  // namespace platform::ads
