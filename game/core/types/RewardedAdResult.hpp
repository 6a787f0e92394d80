#pragma once

#include <cstdint>

// How a rewarded advertisement ended; only Succeeded pays the reward.
enum class RewardedAdResult : std::int32_t {
  Failed = 0,
  Skipped = 1,
  Succeeded = 2,
};
