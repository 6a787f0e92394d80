#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Integer arithmetic that stops at the ends of the type instead of overflowing, and the
// float-to-integer conversion of the game's formulas (truncation toward zero) made total: a
// value beyond the int range gives the nearest end, NaN gives `nanValue`. Counters fed by saved
// data or remote values (levels, coins, experience) go through these, so a hostile or worn-out
// number can make a large value but never undefined behaviour.
class Saturating {
 public:
  Saturating() = delete;

  static constexpr int kMin = std::numeric_limits<int>::min();
  static constexpr int kMax = std::numeric_limits<int>::max();

  static int Add(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b);
    return Clamp(sum);
  }

  static int Multiply(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b);
    return Clamp(product);
  }

  // Truncates toward zero; values past the int range give its ends.
  static int TruncToInt(double value, int nanValue = 0) {
    if (std::isnan(value)) return nanValue;
    const double cut = std::trunc(value);
    if (cut <= static_cast<double>(kMin)) return kMin;
    if (cut >= static_cast<double>(kMax)) return kMax;
    return static_cast<int>(cut);
  }

 private:
  static int Clamp(std::int64_t value) {
    if (value < kMin) return kMin;
    if (value > kMax) return kMax;
    return static_cast<int>(value);
  }
};
