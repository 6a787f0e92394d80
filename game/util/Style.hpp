#pragma once

#include <cstdint>

namespace Halvex {

// Font style of Log lines.
enum class Style : std::uint8_t {
  bold,
  italic,
};

}  // namespace Halvex
