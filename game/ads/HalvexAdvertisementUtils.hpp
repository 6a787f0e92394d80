#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small helpers of the mediation adapter.
class HalvexAdvertisementUtils {
 public:
  HalvexAdvertisementUtils() = delete;

  // Milliseconds since 1970-01-01 UTC, fractions truncated. The calendar is read once per
  // process; from then on the value advances with the engine's real clock, so the adapter's
  // "how long since initialisation" answers follow the virtual clock of headless runs.
  static std::int64_t Timestamp();
  // Each entry parsed as a decimal integer, in order; entries that do not parse are skipped.
  static std::vector<int> ConvertStringListToInt(const std::vector<std::string>& source);
};
