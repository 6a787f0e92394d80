#pragma once

#include "engine/core/Component.hpp"

namespace platform::ads {

class StandInMediationSdk;

// The stand-in ad network's hold on the frame: pumps the SDK every frame (its Update) from a
// persistent object that the SDK creates at initialisation. The SDK clears `sdk` when it goes.
class StandInAdDriver final : public engine::Component {
 public:
  StandInMediationSdk* sdk = nullptr;

 protected:
  void Update() override;
};

}  // namespace platform::ads
