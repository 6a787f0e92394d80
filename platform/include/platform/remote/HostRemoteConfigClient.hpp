#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/remote/RemoteConfigClient.hpp"

namespace platform {

class HttpDispatcher;

// Remote config from the services host: GET /remote-config answers a JSON object of key to text
// in the service's order. The ETag of the last answer goes out as If-None-Match, and a 304 means
// the values fetched before still hold. A fetch with no answer within `timeoutSeconds` of real
// time (10 s unless told otherwise) fails; its late answer is ignored.
//
// Not configured without a dispatcher. The dispatcher must outlive the client. Main thread only.
class HostRemoteConfigClient final : public RemoteConfigClient {
 public:
  static constexpr double kDefaultTimeoutSeconds = 10.0;

  explicit HostRemoteConfigClient(HttpDispatcher* http,
                                  double timeoutSeconds = kDefaultTimeoutSeconds);
  ~HostRemoteConfigClient() override;

  bool IsConfigured() const override { return http_ != nullptr; }
  void SetDefaults(RemoteValues defaults, std::function<void()> done) override;
  void Fetch(std::function<void()> done) override;
  FetchInfo Info() const override { return info_; }
  void Activate(std::function<void(bool changed)> done) override;
  const RemoteValues& ActiveValues() const override { return active_; }

  double TimeoutSeconds() const { return timeoutSeconds_; }
  void SetTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

  // The key-to-text object of the host's answer, in its order; false when it is not an object.
  // A null value leaves its key out; any other value that is not text is taken as its JSON
  // text.
  static bool ParseValues(const std::string& body, RemoteValues& out);

 private:
  void Finish(std::uint64_t attempt, bool ok, RemoteValues values, std::string etag);

  HttpDispatcher* http_;
  double timeoutSeconds_;
  RemoteValues defaults_;
  RemoteValues fetched_;
  RemoteValues active_;
  std::string etag_;
  FetchInfo info_;
  std::uint64_t attempt_ = 0;  // the fetch whose answer is still awaited
  std::function<void()> pending_;
  bool awaiting_ = false;
  std::uint64_t timer_ = 0;
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
