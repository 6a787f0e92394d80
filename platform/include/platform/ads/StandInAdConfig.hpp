#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

// How the stand-in ad network behaves. Every time is in seconds of the engine's real (unscaled)
// clock, which headless runs advance virtually, so a run with the same seed sees the same ads.
struct StandInAdConfig {
  // Who watches the ads: a person with the close button (the game's windowed runs), or a scripted
  // viewer that watches to the end (the default), closes as early as it may, or mixes the two by
  // the seed.
  enum class Viewer : std::uint8_t { Person, WatchToEnd, CloseEarly, Mix };

  double initDelay = 1.0;
  double fillRate = 0.9;  // share of loads that get an ad; the rest fail with "No fill"
  double loadLatencyMin = 0.3;
  double loadLatencyMax = 1.5;
  double expirySeconds = 3600.0;
  double displayFailureRate = 0.02;
  double interstitialCloseAfter = 5.0;   // the close button appears after this
  double rewardedLength = 15.0;          // the reward is granted at the end
  double rewardedEarlyCloseAfter = 5.0;  // an early close (forfeiting the reward) from here on
  double viewerReaction = 0.6;           // a scripted viewer presses close this long after it may
  double mixEarlyShare = 0.25;           // Mix: share of ads closed as early as possible
  double bannerRefresh = 30.0;
  Viewer viewer = Viewer::WatchToEnd;
  std::uint32_t seed = 1;

  // The viewer's name in files and flags: "person", "watch", "close_early", "mix".
  static std::optional<Viewer> ParseViewer(std::string_view name);
  static std::string_view ViewerName(Viewer viewer);

  // Reads a JSON object whose members are the field names above in snake case ("fill_rate",
  // "load_latency_min", "display_failure_rate", "viewer": "mix", ...) over the current values.
  // Unknown members are refused, so a misspelt setting is not silently ignored. Returns false
  // with `error` set when the text is not such an object; the values are then unchanged.
  bool ReadJson(std::string_view text, std::string& error);
  bool ReadFile(const std::filesystem::path& file, std::string& error);
  // Ranges make sense (rates in [0, 1], latencies ordered, times not negative).
  bool Valid(std::string& error) const;
};

}  // namespace platform::ads
