#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// The SDK's connectivity check: the device counts as online when a request to the services
// host's connectivity page does not end with a connection error (an error status still means the
// network is there). The page's "date" header gives the current time in UTC.
//
// Callbacks run on the main thread, exactly once, in a later frame; a caller that may be gone by
// then guards itself (a Handle). Main thread only.
class HalvexNetworkConnection {
 public:
  HalvexNetworkConnection() = delete;

  // The connectivity page on the services host.
  static constexpr std::string_view kWebsite = "/ping";
  // "Not known yet": the largest representable time.
  static constexpr std::chrono::sys_seconds kUnknownDate = std::chrono::sys_seconds::max();

  // The time of the last successful check's "date" header (kUnknownDate before one); a missing or
  // unreadable header leaves it as it was.
  static inline std::chrono::sys_seconds Today = kUnknownDate;
  static inline bool HasInternet = false;

  static void CheckInternetConnection(std::function<void(bool)> callback);
  // GET `website`: (false, "") on a connection error; (true, the response header
  // `requestedHeader`, or "" when none is asked for) on any other outcome.
  static void GetConnection(std::string website, std::string requestedHeader,
                            std::function<void(bool, std::string)> callback);
  // Today at once when known, else after a check.
  static void GetInternetTime(std::function<void(bool, std::chrono::sys_seconds)> callback);

  // Back to the start values (tests).
  static void Reset();
};
