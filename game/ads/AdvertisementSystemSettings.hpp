#pragma once

#include <string>
#include <vector>

#include "core/registry/ScriptableBase.hpp"

// The advertising settings asset ("AdvertisementSystemSettings" among the built-in resources):
// the mediation SDK key and the ad unit ids per platform. Only the first entry of each Android
// list is used. The values are settings of the studio's ad account, not code; the key is handed
// to the SDK and never written to a log.
class AdvertisementSystemSettings final : public ScriptableBase {
 public:
  std::string sdk_KEY;
  std::vector<std::string> _bannerAdUnitsDRD;
  std::vector<std::string> _interstitialAdUnitsDRD;
  std::vector<std::string> _rewardedVideoAdUnitsDRD;
  std::vector<std::string> _bannerAdUnitsIOS;
  std::vector<std::string> _interstitialAdUnitsIOS;
  std::vector<std::string> _rewardedVideoAdUnitsIOS;

  AdvertisementSystemSettings() = default;
  // The facade keeps a private copy of the loaded asset.
  AdvertisementSystemSettings(const AdvertisementSystemSettings&) = default;

  const std::string& SDK_KEY() const { return sdk_KEY; }
  const std::vector<std::string>& BannerAdUnits() const { return _bannerAdUnitsDRD; }
  const std::vector<std::string>& InterstitialAdUnits() const { return _interstitialAdUnitsDRD; }
  const std::vector<std::string>& RewardedVideoAdUnits() const { return _rewardedVideoAdUnitsDRD; }

  void Read(const nlohmann::json& data) override;
};
