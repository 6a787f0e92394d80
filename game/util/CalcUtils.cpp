#include "util/CalcUtils.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>

std::string CalcUtils::FormatNumber(int value) {
  if (value <= 0) return "0";
  const auto k = static_cast<std::size_t>(std::log(static_cast<double>(value)) / std::log(1000.0));
  assert(k < units.size());  // a 32-bit value reaches "B" at most
  const double shown =
      std::floor(static_cast<double>(value) / std::pow(1000.0, static_cast<double>(k)) * 100.0) /
      100.0;

  // The "0.##" pattern: two decimals at most, trailing zeros and a bare point dropped.
  // to_chars, unlike printf, ignores the process locale.
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + std::string(units[k]);
}
