#pragma once

#include <cstdint>

// Currencies the player can hold or be shown. Only Gold ("Money") and Diamond ("diamond") have a
// stored balance; None and MenuXP have none.
enum class CurrencyType : std::int32_t {
  Gold = 0,
  Diamond = 1,
  None = 2,
  MenuXP = 3,
};
