/*
 * Fills the settings asset from JSON, looking up each field by its own key. An absent key leaves
 * its field unchanged, while a present value of the wrong type makes the JSON library's get raise
 * an error.
 */
#include "ads/AdvertisementSystemSettings.hpp"

#include <nlohmann/json.hpp>

namespace {

// Replaces the whole list, so reading twice does not append duplicates.
void ReadList(const nlohmann::json& data, const char* key, std::vector<std::string>& out) {
  const auto it = data.find(key);
  if (it != data.end()) out = it->get<std::vector<std::string>>();
}

}  // namespace

void AdvertisementSystemSettings::Read(const nlohmann::json& data) {
  if (const auto key = data.find("sdk_KEY"); key != data.end()) sdk_KEY = key->get<std::string>();
  ReadList(data, "_bannerAdUnitsDRD", _bannerAdUnitsDRD);
  ReadList(data, "_interstitialAdUnitsDRD", _interstitialAdUnitsDRD);
  ReadList(data, "_rewardedVideoAdUnitsDRD", _rewardedVideoAdUnitsDRD);
  ReadList(data, "_bannerAdUnitsIOS", _bannerAdUnitsIOS);
  ReadList(data, "_interstitialAdUnitsIOS", _interstitialAdUnitsIOS);
  ReadList(data, "_rewardedVideoAdUnitsIOS", _rewardedVideoAdUnitsIOS);
}
