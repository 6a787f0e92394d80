#pragma once

#include <cstdint>

// Currencies a gift can pay out; HalvUtil::GetCurrencyType maps them to CurrencyType.
enum class CurrencyGiftType : std::int32_t {
  Gold = 0,
  Diamond = 1,
};
