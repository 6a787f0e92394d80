#include "util/CalcUtils.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

std::string CalcUtils::FormatNumber(int value) {
  return FormatNumber(static_cast<std::int64_t>(value));
}

std::string CalcUtils::FormatNumber(std::int64_t value) {
  if (value <= 0) return "0";
  // All in integers: the value's own decimal digits are cut, so 4100 is 4.1K, never the 4.09K
  // of a binary fraction just below it. Past the last suffix the count goes on in its unit.
  std::size_t k = 0;
  std::int64_t unit = 1;
  while (k + 1 < units.size() && value / unit >= 1000) {
    unit *= 1000;
    ++k;
  }
  const std::int64_t whole = value / unit;
  // unit / 100 is exact for k >= 1; k = 0 has no decimals.
  const std::int64_t hundredths = k == 0 ? 0 : (value % unit) / (unit / 100);
  std::string text = std::to_string(whole);
  if (hundredths != 0) {
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  return text + std::string(units[k]);
}
