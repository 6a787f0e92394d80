/*
 * Owns the process-wide mediation sdk: Shared creates a StandInMediationSdk on demand, Peek
 * returns null instead of creating one, and Install puts another in its place.
 */
#include "platform/ads/MediationSdk.hpp"

#include "platform/ads/StandInMediationSdk.hpp"

namespace platform::ads {

namespace {

// Being a function-local static, the slot exists from its first use, whatever the order of static
// initialisation.
std::unique_ptr<MediationSdk>& Slot() {
  static std::unique_ptr<MediationSdk> sdk;
  return sdk;
}

}  // namespace

MediationSdk& MediationSdk::Shared() {
  auto& sdk = Slot();
  if (!sdk) sdk = std::make_unique<StandInMediationSdk>();
  return *sdk;
}

MediationSdk* MediationSdk::Peek() {
  return Slot().get();
}

// Destroys the instance held before, so references taken from Shared end here.
void MediationSdk::Install(std::unique_ptr<MediationSdk> sdk) {
  Slot() = std::move(sdk);
}

}  // namespace platform::ads
