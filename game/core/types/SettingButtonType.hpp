#pragma once

#include <cstdint>

// The switchable settings of the settings panel; HalvUtil::IsActive reads their state.
enum class SettingButtonType : std::int32_t {
  PushNotification = 0,
  SoundFX = 1,
  Music = 2,
  Vibration = 3,
};
