/*
 * Passes haptic presets to whichever backend is installed, or logs them when there is none and
 * verbose is on. One process-wide state holds the switches, the backend and the count, and it is
 * not locked.
 */
#include "engine/platform/Haptics.hpp"

#include <string>
#include <utility>

#include "engine/core/Console.hpp"

namespace engine {
namespace {

struct State {
  bool enabled = true;
  bool verbose = false;
  Haptics::Backend backend;
  std::uint64_t played = 0;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

// Counts before looking for a backend, so played goes up even if nothing can be felt or logged;
// while disabled, calls are not counted. An installed backend takes precedence over the log.
void Haptics::Play(HapticPreset preset) {
  State& s = Get();
  if (!s.enabled) return;
  ++s.played;
  if (s.backend) {
    s.backend(preset);
  } else if (s.verbose) {
    Console::Log("Haptic: " + std::string(PresetName(preset)));
  }
}

void Haptics::SetEnabled(bool enabled) {
  Get().enabled = enabled;
}
bool Haptics::IsEnabled() {
  return Get().enabled;
}
void Haptics::SetVerbose(bool verbose) {
  Get().verbose = verbose;
}
bool Haptics::IsVerbose() {
  return Get().verbose;
}
void Haptics::SetBackend(Backend backend) {
  Get().backend = std::move(backend);
}
std::uint64_t Haptics::PlayedCount() {
  return Get().played;
}
// Also drops the backend and zeroes the count, leaving haptics enabled and verbose off.
void Haptics::Reset() {
  Get() = State{};
}

// The switch has no default, so compilers can warn about a preset that was left out; a value
// outside the enum gives "Unknown". The names are literals, so the returned view stays valid.
std::string_view Haptics::PresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return "Selection";
    case HapticPreset::Success:
      return "Success";
    case HapticPreset::Warning:
      return "Warning";
    case HapticPreset::Failure:
      return "Failure";
    case HapticPreset::Light:
      return "Light";
    case HapticPreset::Medium:
      return "Medium";
    case HapticPreset::Heavy:
      return "Heavy";
    case HapticPreset::Rigid:
      return "Rigid";
    case HapticPreset::Soft:
      return "Soft";
  }
  return "Unknown";
}

}  // namespace engine
