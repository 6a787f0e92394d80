#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Remote values in the order the service listed them: key, value as text.
using RemoteValues = std::vector<std::pair<std::string, std::string>>;

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };

struct FetchInfo {
  FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
  double fetchTimeUnixSeconds = 0.0;  // when the last successful fetch answered
};

// The remote-config service: fetched values wait until Activate makes them the active set.
// Every completion runs on the main thread, exactly once. Main thread only.
class RemoteConfigClient {
 public:
  virtual ~RemoteConfigClient() = default;

  // The dependency check: whether a service is there to ask at all.
  virtual bool IsConfigured() const = 0;
  virtual void SetDefaults(RemoteValues defaults, std::function<void()> done) = 0;
  // Asks the service for its current values (no local caching: every call goes out). A fetch
  // that has no answer within the time-out ends as a failure.
  virtual void Fetch(std::function<void()> done) = 0;
  virtual FetchInfo Info() const = 0;
  // Makes the last fetched values active; `done` learns whether that changed them.
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  virtual const RemoteValues& ActiveValues() const = 0;
};

}  // namespace platform
