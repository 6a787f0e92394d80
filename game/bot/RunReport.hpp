#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Advertisements seen during one attempt (from the end of the previous one, menus included):
// displays of each kind and the revenue their impressions paid.
struct AdsRecord {
  int interstitials = 0;
  int rewarded = 0;
  double revenueUsd = 0.0;
};

// What an autoplay run did, level by level: the progress lines and the `--report` JSON.
struct LevelRecord {
  int level = 0;       // stored level number when the attempt started
  int asset = 0;       // level asset played ("Level N")
  std::string result;  // "win" or "fail"
  double gameSeconds = 0.0;
  int enemiesDestroyed = 0;
  int enemiesTotal = 0;
  int baseHealth = 0;
  int baseHealthMax = 0;
  int coinsEarned = 0;
  int moneyAfter = 0;
  int cannonLevel = 0;
  // Barrels alive on the field, sampled every frame of play: the mean and the most at once.
  double enemiesOnFieldMean = 0.0;
  int enemiesOnFieldPeak = 0;
  std::vector<std::string> perks;
  std::vector<std::string> upgradesBought;  // bought in the menu before this attempt
  AdsRecord ads;
};

struct RunReport {
  std::optional<std::uint32_t> seed;
  std::string skill = "perfect";  // the bot's skill (BotSkill::name)
  std::vector<LevelRecord> levels;

  // One progress line for a finished attempt.
  static std::string ProgressLine(const LevelRecord& record);
  // The closing summary: attempts, wins, fails, highest level reached, money.
  std::string Summary() const;
  // Pretty-printed JSON: {"seed": S, "levels": [{...}, ...], "summary": {...}}.
  std::string ToJson() const;
};
