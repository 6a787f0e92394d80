#pragma once

#include <cstdint>

// The two states of an animated switch; toggling negates the value.
enum class ToggleState : std::int32_t { Active = 1, Inactive = -1 };
