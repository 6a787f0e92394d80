#include "ads/AdsReporting.hpp"

#include <cstdio>

#include "engine/core/Console.hpp"

namespace {

class LoggingAdsReporting final : public AdsReporting {
 public:
  void TrackAdRevenue(const AdRevenueRecord& record) override {
    std::string format;
    for (const auto& [key, value] : record.callbackParameters) {
      if (key == "ad_format") format = value;
    }
    char line[160];
    std::snprintf(line, sizeof line, "Ad revenue %.6f %s (%s, %s)", record.revenue,
                  record.currency.c_str(), format.c_str(), record.revenueNetwork.c_str());
    engine::Console::Log(line);
  }
  void CustomEvent(const std::string& name, int level) override {
    engine::Console::Log("Analytics event " + name + " level " + std::to_string(level));
  }
  void AppOpenEvent() override { engine::Console::Log("Analytics event app_open"); }
};

std::unique_ptr<AdsReporting>& Slot() {
  static std::unique_ptr<AdsReporting> reporting;
  return reporting;
}

}  // namespace

AdsReporting& AdsReporting::Current() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<LoggingAdsReporting>();
  return *slot;
}

void AdsReporting::Install(std::unique_ptr<AdsReporting> reporting) {
  Slot() = std::move(reporting);
}
