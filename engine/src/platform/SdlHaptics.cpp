/*
 * Plays haptic presets as simple rumbles on one SDL device. Install opens the first device that
 * can rumble and registers a callback that turns each preset into a strength and a length;
 * Shutdown undoes this. Both work on the two globals below, which makes repeated calls harmless.
 */
#include "engine/platform/SdlHaptics.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/Console.hpp"
#include "engine/platform/Haptics.hpp"

namespace engine {

namespace {

SDL_Haptic* g_device = nullptr;
bool g_initialised = false;

// Strength (0..1) and length (ms) of a preset as a rumble.
struct Rumble {
  float strength;
  Uint32 milliseconds;
};

Rumble RumbleFor(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return {0.25f, 12};
    case HapticPreset::Light:
    case HapticPreset::Soft:
      return {0.35f, 20};
    case HapticPreset::Medium:
    case HapticPreset::Success:
      return {0.6f, 35};
    case HapticPreset::Heavy:
    case HapticPreset::Rigid:
    case HapticPreset::Warning:
      return {0.85f, 50};
    case HapticPreset::Failure:
      return {1.0f, 80};
  }
  // Reached only by a value that matches no case above.
  return {0.5f, 30};
}

}  // namespace

bool SdlHaptics::Install() {
  if (g_device != nullptr) return true;
  if (!g_initialised) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      Console::Log(std::string("Haptics: no haptic support here (") + SDL_GetError() + ")");
      return false;
    }
    g_initialised = true;
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (device == nullptr) continue;
    // SDL needs the rumble effect initialised before it can be played, so a device that fails this
    // is closed and the next one tried.
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      g_device = device;
      break;
    }
    SDL_HapticClose(device);
  }
  if (g_device == nullptr) {
    // Balances the init above and clears the flag, so a later Install starts over and can find a
    // device connected since.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    g_initialised = false;
    return false;
  }
  Haptics::SetBackend([](HapticPreset preset) {
    const Rumble rumble = RumbleFor(preset);
    if (g_device != nullptr) SDL_HapticRumblePlay(g_device, rumble.strength, rumble.milliseconds);
  });
  return true;
}

void SdlHaptics::Shutdown() {
  // The backend is removed before the device closes, so no preset is sent to a closed handle.
  if (g_device != nullptr) {
    Haptics::SetBackend(nullptr);
    SDL_HapticClose(g_device);
    g_device = nullptr;
  }
  if (g_initialised) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    g_initialised = false;
  }
}

}  // namespace engine
