#pragma once

#include <cstdint>

// Sound types of the audio catalogue.
enum class AudioType : std::int32_t {
  Default = 0,
};
