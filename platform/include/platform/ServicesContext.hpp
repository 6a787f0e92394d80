#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AdjustSdk;
class AnalyticsOutbox;
class AnalyticsUploader;
class FacebookSdk;
class FirebaseAnalytics;
class GameAnalyticsSdk;
class HttpClient;
class HttpDispatcher;
class MessagingStandIn;
class RemoteConfigClient;
class TrackingAuthorization;

// How a run reaches its outside services.
struct ServicesOptions {
  // The services host ("http://127.0.0.1:8085"); empty: no host (connectivity answered
  // in-process, every fetch fails, analytics kept nowhere).
  std::string baseUrl{};
  bool offline = false;                // every request fails as a connection error
  std::filesystem::path dataFolder{};  // the analytics outbox lives here; empty: no outbox
  double fetchTimeoutSeconds = 10.0;
  double facebookInitDelaySeconds = 0.5;
  bool consent = true;
  std::size_t outboxLimit = 20000;
  bool outboxSyncEveryCommit = false;  // see AnalyticsOutbox::Options
  // Upload back-off bounds (tests shorten them).
  double uploadMinBackoffSeconds = 0.5;
  double uploadMaxBackoffSeconds = 30.0;
};

// The process-wide set of SDK stand-ins: the HTTP transport and its dispatcher, remote config,
// the four analytics SDKs over the durable outbox and its uploader, messaging and tracking
// authorisation. The app builds one from its command line and installs it before the first scene
// load; the game reaches it through Get(). Without an installed one, Get() makes a detached
// context (no host: online, no remote values, no analytics), which is what tests about the game
// alone run with.
//
// Created, used and destroyed on the main thread (the uploader's own thread is internal).
// Reset() destroys the installed one (tests, and the app at shutdown, while the engine lives).
class ServicesContext {
 public:
  explicit ServicesContext(const ServicesOptions& options);
  // Over a transport of the caller's (tests: a scripted client).
  ServicesContext(const std::shared_ptr<HttpClient>& client, const ServicesOptions& options,
                  bool remoteConfigured);
  ~ServicesContext();
  ServicesContext(const ServicesContext&) = delete;
  ServicesContext& operator=(const ServicesContext&) = delete;

  static ServicesContext& Get();
  static bool Installed();
  static ServicesContext& Install(std::unique_ptr<ServicesContext> context);
  static void Reset();

  HttpDispatcher& Http() { return *http_; }
  RemoteConfigClient& RemoteConfig() { return *remoteConfig_; }
  FacebookSdk& Facebook() { return *facebook_; }
  FirebaseAnalytics& Firebase() { return *firebase_; }
  AdjustSdk& Adjust() { return *adjust_; }
  GameAnalyticsSdk& GameAnalytics() { return *gameAnalytics_; }
  MessagingStandIn& Messaging() { return *messaging_; }
  TrackingAuthorization& Tracking() { return *tracking_; }
  // Null when the run keeps no analytics (no data folder, or the file could not be opened).
  AnalyticsOutbox* Outbox() { return outbox_.get(); }
  AnalyticsUploader* Uploader() { return uploader_.get(); }
  const ServicesOptions& Options() const { return options_; }

  // The player's answer to the usage-data question: without consent nothing is kept or sent.
  void SetConsent(bool granted);
  bool Consent() const { return options_.consent; }

 private:
  void Build(const std::shared_ptr<HttpClient>& client, bool remoteConfigured);

  ServicesOptions options_;
  std::unique_ptr<HttpDispatcher> http_;
  std::unique_ptr<RemoteConfigClient> remoteConfig_;
  std::unique_ptr<AnalyticsOutbox> outbox_;
  std::unique_ptr<AnalyticsUploader> uploader_;
  std::unique_ptr<FacebookSdk> facebook_;
  std::unique_ptr<FirebaseAnalytics> firebase_;
  std::unique_ptr<AdjustSdk> adjust_;
  std::unique_ptr<GameAnalyticsSdk> gameAnalytics_;
  std::unique_ptr<MessagingStandIn> messaging_;
  std::unique_ptr<TrackingAuthorization> tracking_;
};

}  // namespace platform
