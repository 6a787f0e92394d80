#pragma once

namespace engine {

// Drives Haptics through SDL's haptic devices where the platform has one (a phone's vibrator, a
// rumble pad): Install opens the first device with a rumble effect and makes it the Haptics
// backend; without one it leaves Haptics on its no-op stand-in and returns false. Shutdown
// removes the backend and closes the device. Main thread only.
class SdlHaptics {
 public:
  SdlHaptics() = delete;

  static bool Install();
  static void Shutdown();
};

}  // namespace engine
