#pragma once

#include <optional>
#include <string_view>

// The player's answer to "Share anonymous usage data to help improve the game?": a preference
// that outlives the run. Setting it also applies it to the run's services (without consent the
// analytics outbox keeps nothing and nothing is uploaded). Main thread only.
class UsageConsent {
 public:
  UsageConsent() = delete;

  static constexpr std::string_view PKEY_USAGE_DATA_CONSENT = "usage_data_consent";
  static constexpr std::string_view QUESTION =
      "Share anonymous usage data to help improve the game?";

  // Nullopt until the player answered.
  static std::optional<bool> Get();
  static void Set(bool granted);
  // The stored answer, if any, applied to the services of this run.
  static void Apply();
};
