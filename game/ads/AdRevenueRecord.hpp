#pragma once

#include <string>
#include <utility>
#include <vector>

// One paid ad impression as the attribution service's ad-revenue API takes it.
struct AdRevenueRecord {
  std::string source;  // "applovin_max_sdk"
  double revenue = 0.0;
  std::string currency;  // "USD"
  std::string revenueNetwork;
  std::string revenueUnit;
  std::string revenuePlacement;
  std::vector<std::pair<std::string, std::string>> callbackParameters;  // "ad_format" = "Banner"
};
