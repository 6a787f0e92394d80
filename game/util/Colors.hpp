#pragma once

#include <cstdint>

namespace Halvex {

// Colours of Log lines. Every member but `original` is written into the line as a rich-text
// colour name, so each name is one that rich text knows.
enum class Colors : std::uint8_t {
  original,
  red,
  green,
  blue,
  yellow,
  orange,
  cyan,
  magenta,
  white,
  black,
  grey,
  purple,
};

}  // namespace Halvex
