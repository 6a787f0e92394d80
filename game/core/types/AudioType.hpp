#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Sound types of the audio catalogue. The catalogue asset names each entry's type by its member
// name ("CannonShot"); values are stored in authored data, so members keep their numbers.
enum class AudioType : std::int32_t {
  Default = 0,
  CannonShot = 1,
  BarrelHit = 2,
  BarrelBreak = 3,
  BaseHit = 4,
  RopeCreak = 5,
  GemPickup = 6,
  CoinPickup = 7,
  LevelUp = 8,
  PerkChosen = 9,
  ButtonClick = 10,
  UpgradeBought = 11,
  LevelComplete = 12,
  LevelFailed = 13,
  CoffeeBreakChime = 14,
  Toast = 15,
};

inline constexpr std::size_t kAudioTypeCount = 16;

// The member's name, or an empty view for a value outside the enumeration.
inline constexpr std::string_view AudioTypeName(AudioType type) {
  constexpr std::array<std::string_view, kAudioTypeCount> names = {
      "Default",       "CannonShot",  "BarrelHit",        "BarrelBreak",
      "BaseHit",       "RopeCreak",   "GemPickup",        "CoinPickup",
      "LevelUp",       "PerkChosen",  "ButtonClick",      "UpgradeBought",
      "LevelComplete", "LevelFailed", "CoffeeBreakChime", "Toast",
  };
  const auto index = static_cast<std::size_t>(type);
  return index < names.size() ? names[index] : std::string_view();
}

// The member named `name`, or nullopt.
inline constexpr std::optional<AudioType> ParseAudioType(std::string_view name) {
  for (std::size_t i = 0; i < kAudioTypeCount; ++i) {
    const auto type = static_cast<AudioType>(i);
    if (AudioTypeName(type) == name) return type;
  }
  return std::nullopt;
}
