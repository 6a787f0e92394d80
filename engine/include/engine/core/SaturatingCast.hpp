#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace engine {

// A floating-point value as an integer of type Int, truncated toward zero like a plain cast, but
// defined for every input: values beyond Int's range give its nearest limit (infinities too) and
// NaN gives 0. A plain cast of an out-of-range value is undefined behaviour, which a computed
// value fed by authored or remote numbers (a curve times a multiplier, a price, a wave share) can
// reach; this is the cast for those.
template <std::integral Int, std::floating_point Float>
constexpr Int SaturatingCast(Float value) {
  if (std::isnan(value)) return 0;
  // Both limits as Float: the lowest is a power of two and exact; values at or above the
  // highest's rounded-up value do not fit.
  constexpr Float kLowest = static_cast<Float>(std::numeric_limits<Int>::lowest());
  constexpr Float kBeyondHighest =
      static_cast<Float>(std::numeric_limits<Int>::max() / 2 + 1) * static_cast<Float>(2);
  if (value <= kLowest) return std::numeric_limits<Int>::lowest();
  if (value >= kBeyondHighest) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

}  // namespace engine
