/*
 * Turns ad revenue callbacks into analytics events and messaging callbacks into log lines. Awake
 * hooks the mediation SDK, Start hooks messaging, and OnDestroy undoes both. The three ad handlers
 * differ only in the format text they hand to OnImpressionTrackedEvent, which builds one field
 * list and logs it under two names. mediation_ and subscribedToMessaging_ remember what was
 * subscribed to, so that teardown undoes just that.
 */
#include "sdk/ControllerFirebase.hpp"

#include "engine/core/Console.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/ads/AdTypes.hpp"
#include "platform/ads/MediationCallbacks.hpp"
#include "platform/ads/MediationSdk.hpp"
#include "platform/analytics/FirebaseAnalytics.hpp"
#include "platform/messaging/MessagingStandIn.hpp"

void ControllerFirebase::Awake() {
  // Kept so that OnDestroy can compare it with the SDK in place by then.
  mediation_ = &platform::ads::MediationSdk::Shared();
  platform::ads::MediationCallbacks& callbacks = mediation_->Callbacks();
  callbacks.InterstitialRevenuePaid.Add(this, &ControllerFirebase::OnInterstitialRevenuePaid);
  callbacks.RewardedRevenuePaid.Add(this, &ControllerFirebase::OnRewardedRevenuePaid);
  callbacks.BannerRevenuePaid.Add(this, &ControllerFirebase::OnBannerRevenuePaid);
}

void ControllerFirebase::Start() {
  platform::MessagingStandIn& messaging = platform::ServicesContext::Get().Messaging();
  // The handlers are added before messaging.Start(), so a token or message delivered during that
  // call still reaches them.
  messaging.TokenReceived.Add(this, &ControllerFirebase::OnTokenReceived);
  messaging.MessageReceived.Add(this, &ControllerFirebase::OnMessageReceived);
  subscribedToMessaging_ = true;
  messaging.Start();
}

// Each half is undone only if it was set up: an object destroyed after Awake but before Start has
// ad handlers to remove and no messaging ones.
void ControllerFirebase::OnDestroy() {
  // The process's SDK may have been replaced since (tests): only the one subscribed to is told.
  if (mediation_ != nullptr && mediation_ == platform::ads::MediationSdk::Peek()) {
    platform::ads::MediationCallbacks& callbacks = mediation_->Callbacks();
    callbacks.InterstitialRevenuePaid.Remove(this, &ControllerFirebase::OnInterstitialRevenuePaid);
    callbacks.RewardedRevenuePaid.Remove(this, &ControllerFirebase::OnRewardedRevenuePaid);
    callbacks.BannerRevenuePaid.Remove(this, &ControllerFirebase::OnBannerRevenuePaid);
  }
  // Installed() is asked before Get(), since the services context may already be gone when this
  // object is destroyed.
  if (subscribedToMessaging_ && platform::ServicesContext::Installed()) {
    platform::MessagingStandIn& messaging = platform::ServicesContext::Get().Messaging();
    messaging.TokenReceived.Remove(this, &ControllerFirebase::OnTokenReceived);
    messaging.MessageReceived.Remove(this, &ControllerFirebase::OnMessageReceived);
  }
}

// An interstitial with a revenue of 0.02 gives both events value 0.02, currency "USD" and
// ad_format "Interstitial". The unit name comes from adInfo; the id argument is not used.
void ControllerFirebase::OnImpressionTrackedEvent(std::string_view /*adUnitId*/,
                                                  const platform::ads::AdInfo& adInfo,
                                                  std::string_view adFormat) {
  const platform::AnalyticsFields parameters{
      {"ad_platform", std::string("applovin_max")},
      {"ad_source", adInfo.networkName},
      {"ad_unit_name", adInfo.adUnitIdentifier},
      {"ad_format", std::string(adFormat)},
      {"value", adInfo.revenue},
      {"currency", std::string("USD")},
  };
  platform::FirebaseAnalytics& firebase = platform::ServicesContext::Get().Firebase();
  firebase.LogEvent("ad_impression", parameters);
  firebase.LogEvent("custom_ad_impression", parameters);
}

void ControllerFirebase::OnInterstitialRevenuePaid(const std::string& adUnitId,
                                                   const platform::ads::AdInfo& info) {
  OnImpressionTrackedEvent(adUnitId, info, "Interstitial");
}

void ControllerFirebase::OnRewardedRevenuePaid(const std::string& adUnitId,
                                               const platform::ads::AdInfo& info) {
  OnImpressionTrackedEvent(adUnitId, info, "Rewarded");
}

void ControllerFirebase::OnBannerRevenuePaid(const std::string& adUnitId,
                                             const platform::ads::AdInfo& info) {
  OnImpressionTrackedEvent(adUnitId, info, "Banner");
}

void ControllerFirebase::OnTokenReceived(const std::string& /*token*/) {
  // The token is a credential of the device: that it came is logged, never its text.
  engine::Console::Log("Received Registration Token");
}

void ControllerFirebase::OnMessageReceived(const platform::MessagingMessage& message) {
  engine::Console::Log("Received a new message from: " + message.from);
}
