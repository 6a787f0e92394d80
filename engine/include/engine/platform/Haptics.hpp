#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

enum class HapticPreset : std::uint8_t {
  Selection,
  Success,
  Warning,
  Failure,
  Light,
  Medium,
  Heavy,
  Rigid,
  Soft
};

// Preset vibrations behind a global switch (the settings panel's vibration toggle).
//
// A device build installs a backend that drives the vibrator; without one (desktop, headless)
// playing is a no-op that, in verbose mode, logs one Console line per call ("Haptic: Light").
// While switched off nothing is played, logged or counted. Main thread only; Reset restores the
// start state (on, quiet, no backend) for tests.
class Haptics {
 public:
  using Backend = std::function<void(HapticPreset)>;

  Haptics() = delete;

  static void Play(HapticPreset preset);
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
  static void SetVerbose(bool verbose);
  static bool IsVerbose();
  // An empty backend means none.
  static void SetBackend(Backend backend);
  // Presets played while switched on, since start or Reset.
  static std::uint64_t PlayedCount();
  static std::string_view PresetName(HapticPreset preset);
  static void Reset();
};

}  // namespace engine
