#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

namespace platform {
struct MessagingMessage;
namespace ads {
struct AdInfo;
class MediationSdk;
}  // namespace ads
}  // namespace platform

// Reports every paid advertisement impression to Firebase Analytics (twice: "ad_impression",
// then "custom_ad_impression", whatever Facebook's state) and logs cloud-messaging activity.
//
// Made once per run, on the boot object that survives scene loads: its handlers on the mediation
// SDK's revenue-paid callbacks (added on creation, on the process's mediation SDK) and on messaging
// (added on its first frame) stay for the run. A copy destroyed with its object takes its handlers
// with it. Main thread only.
class ControllerFirebase : public engine::Component {
 public:
  void OnImpressionTrackedEvent(std::string_view adUnitId, const platform::ads::AdInfo& adInfo,
                                std::string_view adFormat);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInterstitialRevenuePaid(const std::string& adUnitId, const platform::ads::AdInfo& info);
  void OnRewardedRevenuePaid(const std::string& adUnitId, const platform::ads::AdInfo& info);
  void OnBannerRevenuePaid(const std::string& adUnitId, const platform::ads::AdInfo& info);
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const platform::MessagingMessage& message);

  bool subscribedToMessaging_ = false;
  platform::ads::MediationSdk* mediation_ = nullptr;  // whose revenue events it subscribed to
};
