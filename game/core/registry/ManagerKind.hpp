#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The kinds of data-asset manager the registry picks out of "ScriptableManagers". A kind is
// matched by asset name: the first asset whose name contains the kind's name.
enum class ManagerKind : std::size_t {
  AudioManager,
  ColorManager,
  DataManager,
  LevelManager,
  ParticleManager,
  PrefabManager,
  SpriteManager,
  SystemControlManager,
  MaterialManager,
};

inline constexpr std::size_t kManagerKindCount = 9;

// The name an asset must contain to be taken as the manager of `kind`.
inline constexpr std::string_view ManagerKindName(ManagerKind kind) {
  constexpr std::array<std::string_view, kManagerKindCount> names = {
      "AudioManager",  "ColorManager",         "DataManager",
      "LevelManager",  "ParticleManager",      "PrefabManager",
      "SpriteManager", "SystemControlManager", "MaterialManager",
  };
  return names[static_cast<std::size_t>(kind)];
}
