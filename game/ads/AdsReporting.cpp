/*
 * Passes ad revenue and app events to the analytics services through one replaceable reporter.
 * Current returns the installed reporter, or creates the default one when the slot is empty. The
 * default sends revenue to Adjust and the log, and the other events to FB_Init.
 */
#include "ads/AdsReporting.hpp"

#include <cstdio>
#include <optional>

#include "engine/core/Console.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/analytics/AdjustSdk.hpp"
#include "sdk/FB_Init.hpp"

namespace {

// The game's analytics: Adjust's ad-revenue API of the services context and the sender FB_Init.
// The revenue also goes to the log (amount, format and network; no ids or keys).
class ServicesAdsReporting final : public AdsReporting {
 public:
  void TrackAdRevenue(const AdRevenueRecord& record) override {
    platform::AdRevenueRecord adjust;
    adjust.source = record.source;
    adjust.revenue = record.revenue;
    adjust.currency = record.currency;
    adjust.network = record.revenueNetwork;
    adjust.adUnit = record.revenueUnit;
    adjust.placement = record.revenuePlacement;
    std::string format;
    for (const auto& [key, value] : record.callbackParameters) {
      adjust.callbackParameters.emplace_back(key, value);
      // The format is picked out for the log line only. It stays empty without such a parameter,
      // and the last one wins if there are several.
      if (key == "ad_format") format = value;
    }
    platform::ServicesContext::Get().Adjust().TrackAdRevenue(adjust);
    char line[160];
    // Long names cannot overrun the buffer: the text is cut at 159 characters plus the terminator.
    std::snprintf(line, sizeof line, "Ad revenue %.6f %s (%s, %s)", record.revenue,
                  record.currency.c_str(), format.c_str(), record.revenueNetwork.c_str());
    engine::Console::Log(line);
  }
  void CustomEvent(const std::string& name, int level) override {
    FB_Init::Instance().CustomEvent(name, level, std::nullopt);
  }
  void AppOpenEvent() override { FB_Init::Instance().AppOpenEvent(); }
};

// A static inside a function is built on first use, so the slot is ready even for calls made
// during static initialisation.
std::unique_ptr<AdsReporting>& Slot() {
  static std::unique_ptr<AdsReporting> reporting;
  return reporting;
}

}  // namespace

AdsReporting& AdsReporting::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ServicesAdsReporting>();
  return *slot;
}

// Replacing the reporter destroys the previous one, so references from Current must not be kept
// across this call. Installing null makes the next Current create the default again.
void AdsReporting::Install(std::unique_ptr<AdsReporting> reporting) {
  Slot() = std::move(reporting);
}
