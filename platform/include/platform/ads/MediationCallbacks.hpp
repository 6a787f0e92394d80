#pragma once

#include <string>

#include "engine/core/Event.hpp"
#include "platform/ads/AdTypes.hpp"

namespace platform::ads {

// The callbacks of a mediation SDK, one list per callback kind. Every callback reaches its
// handlers on the engine's main thread (an SDK that works on threads of its own hands them over
// through engine::MainThreadQueue), so handlers may touch game state. Main thread only.
struct MediationCallbacks {
  // The SDK has finished initialising; the argument is its configuration as text.
  engine::Event<void(const std::string& configuration)> SdkInitialized;

  engine::Event<void(const std::string& adUnit, const AdInfo&)> InterstitialLoaded;
  engine::Event<void(const std::string& adUnit, const AdError&)> InterstitialLoadFailed;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> InterstitialDisplayed;
  engine::Event<void(const std::string& adUnit, const AdError&, const AdInfo&)>
      InterstitialDisplayFailed;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> InterstitialClicked;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> InterstitialHidden;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> InterstitialRevenuePaid;

  engine::Event<void(const std::string& adUnit, const AdInfo&)> RewardedLoaded;
  engine::Event<void(const std::string& adUnit, const AdError&)> RewardedLoadFailed;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> RewardedDisplayed;
  engine::Event<void(const std::string& adUnit, const AdError&, const AdInfo&)>
      RewardedDisplayFailed;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> RewardedClicked;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> RewardedHidden;
  engine::Event<void(const std::string& adUnit, const AdReward&, const AdInfo&)>
      RewardedReceivedReward;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> RewardedRevenuePaid;

  engine::Event<void(const std::string& adUnit, const AdInfo&)> BannerLoaded;
  engine::Event<void(const std::string& adUnit, const AdError&)> BannerLoadFailed;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> BannerClicked;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> BannerExpanded;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> BannerCollapsed;
  engine::Event<void(const std::string& adUnit, const AdInfo&)> BannerRevenuePaid;
};

}  // namespace platform::ads
