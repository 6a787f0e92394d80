#pragma once

#include <cstdint>

// Where a granted rewarded-advertisement reward came from.
enum class EventSourceType : std::int32_t {
  Standard = 0,
  Advertisement = 1,
  Ticket = 2,
  FirstFree = 3,
};
