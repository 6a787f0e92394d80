/*
 * Presets for how well the bot plays, looked up by name; the human ones start from the struct's
 * defaults, so a field they don't set keeps its default value.
 */
#include "bot/BotSkill.hpp"

BotSkill BotSkill::Perfect() {
  return BotSkill{};
}

BotSkill BotSkill::Skilled() {
  BotSkill skill;
  skill.level = Level::Skilled;
  skill.name = "skilled";
  skill.reaction = 0.20;
  skill.aimNoise = 0.15f;
  skill.drift = 0.12f;
  skill.motorShare = 0.08f;
  skill.motorPixels = 8.0f;
  skill.fingerSpeed = 2400.0f;
  skill.tolerance = 0.18f;
  skill.lapsesPerMinute = 0.5;
  skill.lapseMin = 0.3;
  skill.lapseMax = 0.8;
  // The bot picks a random card when its draw reaches this value: 0.9 does, 0.5 keeps the
  // preferred card.
  skill.perkJudgement = 0.85;
  skill.perkPause = 1.0;
  return skill;
}

BotSkill BotSkill::Casual() {
  BotSkill skill;
  skill.level = Level::Casual;
  skill.name = "casual";
  skill.reaction = 0.30;
  skill.aimNoise = 0.30f;
  skill.drift = 0.30f;
  skill.motorShare = 0.15f;
  skill.motorPixels = 14.0f;
  skill.fingerSpeed = 1500.0f;
  skill.tolerance = 0.30f;
  skill.lapsesPerMinute = 2.0;
  skill.lapseMin = 0.6;
  skill.lapseMax = 1.5;
  skill.perkJudgement = 0.5;
  skill.perkPause = 2.0;
  return skill;
}

std::optional<BotSkill> BotSkill::FromName(std::string_view name) {
  if (name == "casual") return Casual();
  if (name == "skilled") return Skilled();
  if (name == "perfect") return Perfect();
  // Matching is exact and case-sensitive, so "Casual" or an empty name ends here.
  return std::nullopt;
}
