#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/LevelSettings.hpp"

// Conversions of the remote values that arrive as compact texts.
//
// Level-settings funnel: entries separated by "-", each entry four fields separated by "/":
// totalBarrelCount, spawnRate, enemyMinLevel, enemyMaxLevel. The integers are in the integer
// form (white space around and a "+" allowed), spawnRate is a decimal number with "." as the
// point ("," is a thousands separator, an exponent is allowed). Fields after the fourth are not
// read. Entry 0 serves level 1. Because "-" separates entries, no number can be negative.
//
// Cross-promotion funnel: integers separated by ",".
//
// Malformed texts (an empty entry or piece, fewer than four fields, a field that is not a
// number) and texts that would make the game unplayable (a value outside the limits below: no
// enemies, a spawn pause of zero or of hours, enemies without health, more entries than any
// level table needs, a negative or absurd game index) never reach the game: the Convert
// functions log one error line naming the remote key and give the conversion of the default
// text instead. One bad remote value must not lock every player's level.
class RemoteManagerStaticMethods {
 public:
  static constexpr std::string_view kDefaultLevelSettingsFunnel =
      "250/0.8/2/40-400/0.7/4/60-550/1.0/10/100-650/0.8/15/110-1000/0.7/25/100";
  static constexpr std::string_view kDefaultCPFunnel = "0,1";

  // Limits of a playable level-settings funnel (all inclusive).
  static constexpr std::size_t kMaxLevelEntries = 10'000;
  static constexpr std::int32_t kMinBarrelCount = 1;
  static constexpr std::int32_t kMaxBarrelCount = 100'000;
  static constexpr float kMinSpawnRate = 0.02f;  // seconds
  static constexpr float kMaxSpawnRate = 60.0f;
  static constexpr std::int32_t kMinEnemyLevel = 1;  // health of an enemy
  static constexpr std::int32_t kMaxEnemyLevel = 1'000'000;
  // Limits of the cross-promotion funnel: indices into a list of a few games.
  static constexpr std::size_t kMaxCPEntries = 1'000;
  static constexpr std::int32_t kMaxCPIndex = 1'000;

  // One record per entry, in entry order; the default funnel's records when malformed.
  static std::vector<LevelSettings> ConvertLevelDatas(std::string_view cpFunnel);
  // The integers in order ("0,1" -> [0, 1], "2" -> [2]); the default's when malformed.
  static std::vector<std::int32_t> ConvertCPFunnel(std::string_view text);

  // Strict forms without fallback or logging: nullopt, and the reason in `error` if given, for a
  // malformed text.
  static std::optional<std::vector<LevelSettings>> TryConvertLevelDatas(
      std::string_view text, std::string* error = nullptr);
  static std::optional<std::vector<std::int32_t>> TryConvertCPFunnel(std::string_view text,
                                                                     std::string* error = nullptr);
};
