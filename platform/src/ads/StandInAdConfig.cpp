#include "platform/ads/StandInAdConfig.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace platform::ads {

namespace {

struct ViewerEntry {
  StandInAdConfig::Viewer viewer;
  std::string_view name;
};
constexpr std::array kViewers{
    ViewerEntry{StandInAdConfig::Viewer::Person, "person"},
    ViewerEntry{StandInAdConfig::Viewer::WatchToEnd, "watch"},
    ViewerEntry{StandInAdConfig::Viewer::CloseEarly, "close_early"},
    ViewerEntry{StandInAdConfig::Viewer::Mix, "mix"},
};

// Pairs a JSON key with a pointer to member, so one loop can read or check any number field. A new
// number setting needs a row in kNumbers, or ReadJson rejects its key as unknown.
struct NumberField {
  std::string_view key;
  double StandInAdConfig::*field;
};
constexpr std::array kNumbers{
    NumberField{"init_delay", &StandInAdConfig::initDelay},
    NumberField{"fill_rate", &StandInAdConfig::fillRate},
    NumberField{"load_latency_min", &StandInAdConfig::loadLatencyMin},
    NumberField{"load_latency_max", &StandInAdConfig::loadLatencyMax},
    NumberField{"expiry_seconds", &StandInAdConfig::expirySeconds},
    NumberField{"display_failure_rate", &StandInAdConfig::displayFailureRate},
    NumberField{"interstitial_close_after", &StandInAdConfig::interstitialCloseAfter},
    NumberField{"rewarded_length", &StandInAdConfig::rewardedLength},
    NumberField{"rewarded_early_close_after", &StandInAdConfig::rewardedEarlyCloseAfter},
    NumberField{"viewer_reaction", &StandInAdConfig::viewerReaction},
    NumberField{"mix_early_share", &StandInAdConfig::mixEarlyShare},
    NumberField{"banner_refresh", &StandInAdConfig::bannerRefresh},
};

}  // namespace

std::optional<StandInAdConfig::Viewer> StandInAdConfig::ParseViewer(std::string_view name) {
  for (const ViewerEntry& entry : kViewers) {
    if (entry.name == name) return entry.viewer;
  }
  return std::nullopt;
}

std::string_view StandInAdConfig::ViewerName(Viewer viewer) {
  for (const auto& entry : kViewers) {
    if (entry.viewer == viewer) return entry.name;
  }
  // Reached only by a value that has no row in kViewers.
  return "person";
}

// Keys absent from the text keep their current values, so several texts can be applied one after
// another. Unknown keys are errors, which catches misspelt settings.
bool StandInAdConfig::ReadJson(std::string_view text, std::string& error) {
  // The last argument turns exceptions off; malformed text comes back as a discarded value, tested
  // next.
  const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  if (data.is_discarded() || !data.is_object()) {
    error = "the ad settings must be a JSON object";
    return false;
  }
  // Edits go to a copy, so a bad value halfway through leaves this object untouched.
  StandInAdConfig next = *this;
  for (const auto& [key, value] : data.items()) {
    bool known = false;
    for (const NumberField& number : kNumbers) {
      if (number.key != key) continue;
      known = true;
      if (!value.is_number()) {
        error = "'" + key + "' must be a number";
        return false;
      }
      next.*number.field = value.get<double>();
    }
    if (key == "viewer") {
      known = true;
      const auto viewerValue =
          value.is_string() ? ParseViewer(value.get<std::string>()) : std::nullopt;
      if (!viewerValue) {
        error = "'viewer' must be one of person, watch, close_early, mix";
        return false;
      }
      next.viewer = *viewerValue;
    } else if (key == "seed") {
      known = true;
      // The parser stores whole numbers from zero up as unsigned, so -1 and 1.5 both fail here.
      if (!value.is_number_unsigned()) {
        error = "'seed' must be a whole number";
        return false;
      }
      next.seed = value.get<std::uint32_t>();
    }
    if (!known) {
      error = "unknown ad setting '" + key + "'";
      return false;
    }
  }
  // Runs after all keys are in, so limits that span two fields do not depend on the order of the
  // keys.
  if (!next.Valid(error)) return false;
  *this = std::move(next);
  return true;
}

// An empty file opens without trouble but gives empty text, which ReadJson refuses.
bool StandInAdConfig::ReadFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ReadJson(text.str(), error);
}

// Writes error only when it returns false, and reports just the first broken rule.
bool StandInAdConfig::Valid(std::string& error) const {
  const auto rate = [](double r) { return r >= 0.0 && r <= 1.0; };
  if (!rate(fillRate) || !rate(displayFailureRate) || !rate(mixEarlyShare)) {
    error = "rates must lie between 0 and 1";
    return false;
  }
  if (loadLatencyMin < 0.0 || loadLatencyMax < loadLatencyMin) {
    error = "load latencies must satisfy 0 <= min <= max";
    return false;
  }
  for (const NumberField& number : kNumbers) {
    if (this->*number.field < 0.0) {
      error = "'" + std::string(number.key) + "' must not be negative";
      return false;
    }
  }
  // The early close may fall exactly on the reward time, but not after it. A zero expiry would end
  // an ad the moment it loaded, and a zero refresh would make a banner's next load due at once.
  if (rewardedEarlyCloseAfter > rewardedLength || expirySeconds <= 0.0 || bannerRefresh <= 0.0) {
    error = "the early close must come before the rewarded ad's end; expiry and refresh above 0";
    return false;
  }
  return true;
}

}  // namespace platform::ads
