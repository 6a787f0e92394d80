/*
 * Fetches remote config values from the host and keeps them apart from the active ones until
 * Activate. Fetch starts a request and a timer, and whichever ends first settles the attempt
 * through Finish, which stores the result and calls the completion. The shared alive flag turns
 * callbacks that arrive after destruction into no-ops.
 */
#include "platform/remote/HostRemoteConfigClient.hpp"

#include <chrono>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Console.hpp"
#include "engine/core/Scheduler.hpp"
#include "platform/http/HttpDispatcher.hpp"

namespace platform {

HostRemoteConfigClient::HostRemoteConfigClient(HttpDispatcher* http, double timeoutSeconds)
    : http_(http), timeoutSeconds_(timeoutSeconds), alive_(std::make_shared<bool>(true)) {}

HostRemoteConfigClient::~HostRemoteConfigClient() {
  *alive_ = false;
  if (timer_ != 0 && engine::Scheduler::Current() != nullptr) {
    engine::Scheduler::Current()->Stop(engine::RoutineId{timer_});
  }
}

void HostRemoteConfigClient::SetDefaults(RemoteValues defaults, std::function<void()> done) {
  defaults_ = std::move(defaults);
  // Defaults become active only while nothing else is, so setting them late does not overwrite
  // activated values.
  if (active_.empty()) active_ = defaults_;
  if (done) done();
}

// Strings are stored without quotes and other values as their JSON text: {"a":"x","b":3,"c":null}
// gives a = x and b = 3. Parsing does not throw, and out is untouched on failure.
bool HostRemoteConfigClient::ParseValues(const std::string& body, RemoteValues& out) {
  const auto json = nlohmann::ordered_json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  RemoteValues values;
  for (const auto& [key, value] : json.items()) {
    // A null value reads as absent, the way the store treats it.
    if (value.is_null()) continue;
    values.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  out = std::move(values);
  return true;
}

void HostRemoteConfigClient::Fetch(std::function<void()> done) {
  if (http_ == nullptr) {
    info_.lastFetchStatus = FetchStatus::Failure;
    if (done) done();
    return;
  }
  // Numbers the attempt so that callbacks of an earlier one can be told apart in Finish.
  const std::uint64_t attempt = ++attempt_;
  pending_ = std::move(done);
  awaiting_ = true;
  info_.lastFetchStatus = FetchStatus::Pending;

  HttpRequest request;
  request.path = "/remote-config";
  request.timeoutSeconds = timeoutSeconds_;
  if (!etag_.empty()) request.headers.emplace_back("If-None-Match", etag_);
  // The request's own timeout starts only once a worker sends it, whereas this timer also covers
  // the time spent waiting in the dispatcher's queue.
  if (engine::Scheduler* scheduler = engine::Scheduler::Current()) {
    timer_ = scheduler
                 ->Delay(
                     nullptr, static_cast<float>(timeoutSeconds_),
                     [this, attempt, alive = alive_] {
                       if (!*alive) return;
                       // Cleared first so that Finish does not try to stop the routine that is
                       // running now.
                       timer_ = 0;
                       engine::Console::Warning("Remote config fetch timed out");
                       Finish(attempt, false, {}, {});
                     },
                     engine::TimeKind::Real)
                 .value;
  }
  http_->Send(std::move(request), [this, attempt, alive = alive_](const HttpResponse& response) {
    if (!*alive) return;
    // 304 means the values behind the sent ETag still hold, so the earlier ones are passed on
    // again and the fetch counts as a success.
    if (response.result == HttpResult::Success && response.status == 304) {
      Finish(attempt, true, fetched_, etag_);
      return;
    }
    RemoteValues values;
    if (response.result == HttpResult::Success && ParseValues(response.body, values)) {
      // Without an ETag header the stored tag becomes empty, and the next fetch is unconditional.
      Finish(attempt, true, std::move(values), response.Header("ETag"));
      return;
    }
    engine::Console::Warning(
        "Remote config fetch failed: " +
        (response.status != 0 ? "status " + std::to_string(response.status) : response.error));
    Finish(attempt, false, {}, {});
  });
}

// Settles an attempt once. A failure leaves fetched_ and etag_ as they were, so the last good
// values can still be activated.
void HostRemoteConfigClient::Finish(std::uint64_t attempt, bool ok, RemoteValues values,
                                    std::string etag) {
  if (attempt != attempt_ || !awaiting_) return;  // timed out already, or a newer fetch runs
  if (timer_ != 0 && engine::Scheduler::Current() != nullptr) {
    engine::Scheduler::Current()->Stop(engine::RoutineId{timer_});
  }
  timer_ = 0;
  awaiting_ = false;
  if (ok) {
    fetched_ = std::move(values);
    etag_ = std::move(etag);
    info_.lastFetchStatus = FetchStatus::Success;
    info_.fetchTimeUnixSeconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  } else {
    info_.lastFetchStatus = FetchStatus::Failure;
  }
  // Emptied before the call, so that a completion which starts another Fetch does not have its new
  // callback wiped.
  auto done = std::exchange(pending_, {});
  if (done) done();
}

void HostRemoteConfigClient::Activate(std::function<void(bool changed)> done) {
  // Compared before the copy; fetching the same values again therefore reports no change.
  const bool changed = fetched_ != active_;
  active_ = fetched_;
  if (done) done(changed);
}

}  // namespace platform
