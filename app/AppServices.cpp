/*
 * Decides which host the run talks to and whether usage data is allowed, then installs the
 * services context. Address and consent are settled first because the context receives both at
 * construction. The destructor goes the other way: it may wait for the outbox to empty, removes
 * the context, then stops the host.
 */
#include "AppServices.hpp"

#include <chrono>
#include <thread>

#include "engine/core/Console.hpp"
#include "engine/platform/Assets.hpp"
#include "platform/ServicesContext.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "platform/analytics/AnalyticsUploader.hpp"
#include "sdk/HalvexCore.hpp"
#include "sdk/UsageConsent.hpp"
#include "server/ServicesHost.hpp"

namespace {

// How long the end of a headless run waits for the uploader to empty the outbox.
constexpr std::chrono::milliseconds kDrainAtExit{3000};

}  // namespace

AppServices::AppServices(const AppOptions& options) : drainAtExit_(options.headless) {
  platform::ServicesOptions services;
  services.dataFolder = options.dataDir;
  services.offline = options.offline;
  if (!options.offline) {
    if (!options.servicesUrl.empty()) {
      baseUrl_ = options.servicesUrl;
    } else {
      const auto root = options.dataDir / "services";
      services::SeedRoot(engine::Assets::Root() / "services", root);
      host_ = std::make_unique<services::ServicesHost>(services::ServicesHostOptions{root});
      if (host_->Start()) {
        baseUrl_ = host_->BaseUrl();
      } else {
        // baseUrl_ stays empty and host_ returns to null, so the destructor neither waits for
        // uploads nor stops a host that never ran.
        engine::Console::Error("The embedded services host did not start; running without one");
        host_.reset();
      }
    }
  }
  services.baseUrl = baseUrl_;

  // Headless runs take the answer from the command line (granted unless told otherwise); a
  // window asks the player once, and keeps nothing until the answer is in.
  const bool window = !options.headless;
  std::optional<bool> consent = options.consent;
  if (!consent && window) consent = UsageConsent::Get();
  // With no answer at all, a headless run gets true and a window gets false, and the next line has
  // that window ask the player.
  services.consent = consent.value_or(!window);
  HalvexCore::SetAskConsent(window && !consent);
  platform::ServicesContext::Install(std::make_unique<platform::ServicesContext>(services));
  if (options.consent && window) UsageConsent::Set(*options.consent);
}

AppServices::~AppServices() {
  platform::ServicesContext& context = platform::ServicesContext::Get();
  // Without an address, an uploader or consent the outbox cannot be expected to empty, so waiting
  // would only use up the three seconds.
  if (platform::AnalyticsOutbox* outbox = context.Outbox();
      drainAtExit_ && outbox != nullptr && context.Uploader() != nullptr && !baseUrl_.empty() &&
      context.Consent()) {
    const auto deadline = std::chrono::steady_clock::now() + kDrainAtExit;
    context.Uploader()->Wake();
    while (outbox->Count() > 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (outbox->Count() > 0) {
      engine::Console::Warning(std::to_string(outbox->Count()) +
                               " analytics events wait in the outbox for the next run");
    }
  }
  // The context goes first, so its uploader has stopped before the host it talks to does.
  platform::ServicesContext::Reset();
  if (host_) host_->Stop();
}
