#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Number formatting helpers for on-screen texts.
class CalcUtils {
 public:
  // Suffix by power of one thousand: units[k] follows a number shown in units of 1000^k.
  static constexpr std::array<std::string_view, 5> units = {"", "K", "M", "B", "T"};

  // The compact form of a count: at most two decimals, cut (never rounded up), trailing zeros
  // dropped, followed by the suffix of its power of one thousand ("999", "1.5K", "999.99K",
  // "2.14B"); "0" for zero and negative values. The decimal separator is always ".". The cut is
  // made on the exact decimal value, for every magnitude; from 1000T on the count goes on in T.
  static std::string FormatNumber(int value);
  static std::string FormatNumber(std::int64_t value);
};
