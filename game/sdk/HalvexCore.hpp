#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace platform {
class RemoteConfigClient;
enum class TrackingStatus;
}  // namespace platform

// The SDK's boot object: holds the boot scene until the device is online, the remote values are
// set up (fresh, cached or defaults) and the logo has ended, asks the usage-data question when
// the run wants it, starts the analytics sender, asks for tracking authorisation and loads the
// game scene. It survives the scene change and stays idle for the rest of the run; a copy made
// by a later load destroys itself.
//
// Stages: WaitingForNetwork (only when the first check fails) -> LoadingCache ->
// WaitingForFirebase -> WaitingForLogo (only when the logo is still playing) -> WaitingForConsent
// (only when the question is asked) -> GameSceneLoaded.
//
// Main thread only. Its handlers on SDKActions are never removed (SDKActions::Clear in tests).
class HalvexCore : public engine::Component {
 public:
  enum class Stage : std::uint8_t {
    Created,
    WaitingForNetwork,
    LoadingCache,
    WaitingForFirebase,
    WaitingForLogo,
    WaitingForConsent,
    GameSceneLoaded
  };

  static constexpr std::string_view REMOTE_CONFIG_FILE = "REMOTE_CONFIG_DATA";

  static HalvexCore* Instance() { return instance.Get(); }
  static void ResetInstance() { instance.Reset(); }

  // Whether the boot asks the usage-data question when the player has not answered it yet
  // (windowed runs); headless runs take their answer from the command line.
  static void SetAskConsent(bool ask) { askConsent_ = ask; }
  static bool AskConsent() { return askConsent_; }

  bool isOldUser = false;
  bool isLogoAnimated = false;

  Stage CurrentStage() const { return stage_; }

  // Outcome listeners of the tracking-authorisation request; nothing to do with any of them.
  void GameAnalyticsATTListenerNotDetermined() {}
  void GameAnalyticsATTListenerRestricted() {}
  void GameAnalyticsATTListenerDenied() {}
  void GameAnalyticsATTListenerAuthorized() {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnLogoCompleted() { isLogoAnimated = true; }
  void Initialise();
  void OnFirebaseInitialized(platform::RemoteConfigClient& remoteConfig);
  void OnFirebaseInitializeFailed();
  void HandOver();
  void AskForConsent();
  void SDKInitialized();
  void OnTrackingAuthorization(platform::TrackingStatus status);

  static inline engine::Handle<HalvexCore> instance;
  static inline bool askConsent_ = false;
  Stage stage_ = Stage::Created;
  bool duplicate_ = false;
  bool handedOver_ = false;
};
