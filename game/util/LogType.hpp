#pragma once

#include <cstdint>

namespace Halvex {

// Console channel of a Log line.
enum class LogType : std::uint8_t {
  Log,
  Warning,
  Error,
};

}  // namespace Halvex
