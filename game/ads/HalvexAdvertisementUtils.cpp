/*
 * Provides a millisecond clock tied to engine time, and list parsing that drops unreadable
 * entries.
 */
#include "ads/HalvexAdvertisementUtils.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/Time.hpp"
#include "util/NumberParsing.hpp"

std::int64_t HalvexAdvertisementUtils::Timestamp() {
  // Set on the first call only. With the calendar at 1,000,000 ms and RealTime() at 2.5 the base
  // is 997,500, so at 4.0 the result is 1,001,500.
  static const std::int64_t kEpochAtStart =
      std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::system_clock::now().time_since_epoch())
          .count() -
      static_cast<std::int64_t>(engine::Time::RealTime() * 1000.0);
  return kEpochAtStart + static_cast<std::int64_t>(std::floor(engine::Time::RealTime() * 1000.0));
}

std::vector<int> HalvexAdvertisementUtils::ConvertStringListToInt(
    const std::vector<std::string>& source) {
  std::vector<int> out;
  out.reserve(source.size());
  for (const std::string& entry : source) {
    if (const auto value = NumberParsing::ParseInt32(entry)) out.push_back(*value);
  }
  return out;
}
