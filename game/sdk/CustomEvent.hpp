#pragma once

#include <string_view>

// Names of the custom analytics events the game sends through FB_Init::CustomEvent.
struct CustomEvent {
  static constexpr std::string_view INTER_CALLBACK = "inter_callback";
  static constexpr std::string_view COFFEE_BREAK_RW_BUTTON = "coffee_break_rw_process_completed";
  static constexpr std::string_view NONE = "none";
};
