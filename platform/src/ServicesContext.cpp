#include "platform/ServicesContext.hpp"

#include <utility>

#include "platform/analytics/AdjustStandIn.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "platform/analytics/AnalyticsUploader.hpp"
#include "platform/analytics/FacebookStandIn.hpp"
#include "platform/analytics/FirebaseAnalyticsStandIn.hpp"
#include "platform/analytics/GameAnalyticsStandIn.hpp"
#include "platform/http/HttpDispatcher.hpp"
#include "platform/http/HttplibHttpClient.hpp"
#include "platform/http/LoopbackHttpClient.hpp"
#include "platform/http/OfflineHttpClient.hpp"
#include "platform/messaging/MessagingStandIn.hpp"
#include "platform/remote/HostRemoteConfigClient.hpp"
#include "platform/tracking/TrackingAuthorizationStandIn.hpp"

namespace platform {

namespace {

std::unique_ptr<ServicesContext>& Slot() {
  static std::unique_ptr<ServicesContext> installed;
  return installed;
}

}  // namespace

ServicesContext::ServicesContext(const ServicesOptions& options) : options_(options) {
  std::shared_ptr<HttpClient> client;
  // Offline wins over an address: with offline set and a baseUrl given, nothing reaches that host.
  if (options.offline) {
    client = std::make_shared<OfflineHttpClient>();
  } else if (!options.baseUrl.empty()) {
    client = std::make_shared<HttplibHttpClient>(options.baseUrl);
  } else {
    client = std::make_shared<LoopbackHttpClient>();
  }
  // Offline or without a host the service is there but has nothing to give: its fetch fails like
  // any other request and the boot goes on with the cached or default values.
  Build(client, true);
}

// Takes a ready-made client, so the offline and baseUrl options choose nothing here. With
// remoteConfigured false, remote config gets no dispatcher and reports itself as not configured.
ServicesContext::ServicesContext(const std::shared_ptr<HttpClient>& client,
                                 const ServicesOptions& options, bool remoteConfigured)
    : options_(options) {
  Build(client, remoteConfigured);
}

void ServicesContext::Build(const std::shared_ptr<HttpClient>& client, bool remoteConfigured) {
  http_ = std::make_unique<HttpDispatcher>(client);
  remoteConfig_ = std::make_unique<HostRemoteConfigClient>(remoteConfigured ? http_.get() : nullptr,
                                                           options_.fetchTimeoutSeconds);
  if (!options_.dataFolder.empty()) {
    outbox_ = std::make_unique<AnalyticsOutbox>(
        options_.dataFolder / std::string(AnalyticsOutbox::kFileName),
        AnalyticsOutbox::Options{options_.outboxLimit, options_.outboxSyncEveryCommit});
    // An outbox that did not open is treated like a missing folder.
    if (!outbox_->Ok()) {
      outbox_.reset();
    } else {
      outbox_->SetConsent(options_.consent);
      AnalyticsUploader::Options upload;
      upload.minBackoffSeconds = options_.uploadMinBackoffSeconds;
      upload.maxBackoffSeconds = options_.uploadMaxBackoffSeconds;
      uploader_ = std::make_unique<AnalyticsUploader>(*outbox_, client, upload);
      uploader_->SetEnabled(options_.consent);
      // The hook holds a plain pointer to the uploader, so it must be cleared before the uploader
      // is destroyed.
      outbox_->SetOnEnqueued([uploader = uploader_.get()] { uploader->Wake(); });
    }
  }
  facebook_ = std::make_unique<FacebookStandIn>(outbox_.get(), options_.facebookInitDelaySeconds);
  firebase_ = std::make_unique<FirebaseAnalyticsStandIn>(outbox_.get());
  adjust_ = std::make_unique<AdjustStandIn>(outbox_.get());
  gameAnalytics_ = std::make_unique<GameAnalyticsStandIn>(outbox_.get());
  messaging_ = std::make_unique<MessagingStandIn>();
  tracking_ = std::make_unique<TrackingAuthorizationStandIn>();
}

ServicesContext::~ServicesContext() {
  // The uploader stops before the outbox it reads goes away.
  if (outbox_) outbox_->SetOnEnqueued({});
  uploader_.reset();
}

ServicesContext& ServicesContext::Get() {
  // Also runs after Reset, so a late Get brings up a fresh context with default options.
  if (!Slot()) Slot() = std::make_unique<ServicesContext>(ServicesOptions{});
  return *Slot();
}

bool ServicesContext::Installed() {
  return Slot() != nullptr;
}

ServicesContext& ServicesContext::Install(std::unique_ptr<ServicesContext> context) {
  // The context must not be null, as it is dereferenced below. Replacing destroys the previous
  // context, so references from an earlier Get or Install end here.
  Slot() = std::move(context);
  return *Slot();
}

void ServicesContext::Reset() {
  Slot().reset();
}

void ServicesContext::SetConsent(bool granted) {
  options_.consent = granted;
  if (outbox_) outbox_->SetConsent(granted);
  if (uploader_) uploader_->SetEnabled(granted);
}

}  // namespace platform
