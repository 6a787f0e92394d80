#pragma once

#include <cstdint>

// Rewards sold for a rewarded advertisement.
enum class RewardedType : std::int32_t {
  Companion = 0,
};
