#pragma once

#include <string_view>

// Where a currency change came from, for FB_Init::TransactionEvent.
struct TransactionSource {
  static constexpr std::string_view INTERSTITIAL_GIFT = "inter_gift";
  static constexpr std::string_view NONE = "none";
};
