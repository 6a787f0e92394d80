#pragma once

#include <optional>
#include <string_view>

// How well the autoplay bot plays: the limits of a person's eye, thumb and attention that the
// bot imposes on itself. `Perfect` is the bot with none of them (it reads the field every frame
// and moves the finger exactly as far as it should); `Casual` and `Skilled` are calibrated against
// people playing with a thumb (or a mouse as one). Distances in world units are field units;
// finger distances and speeds are screen pixels of the device.
struct BotSkill {
  enum class Level { Casual, Skilled, Perfect };

  Level level = Level::Perfect;
  std::string_view name = "perfect";
  // Seconds between seeing the field and acting on it; the thumb also waits this long after a
  // move to see where the cannon ended before it corrects.
  double reaction = 0.0;
  // Where the player means to put the cannon: a fresh error per decision (standard deviation,
  // world units) plus a slowly wandering offset (its spread, world units).
  float aimNoise = 0.0f;
  float drift = 0.0f;
  // The thumb's own error per move: a share of the planned distance and a fixed part (pixels),
  // both standard deviations.
  float motorShare = 0.0f;
  float motorPixels = 0.0f;
  // Fastest finger motion (pixels per second); 0 for no limit but the per-frame step.
  float fingerSpeed = 0.0f;
  // Cannon-to-target distance the player lets be (world units).
  float tolerance = 0.0f;
  // Moments of not watching: how many a minute of play, and how long each lasts (seconds).
  double lapsesPerMinute = 0.0;
  double lapseMin = 0.0;
  double lapseMax = 0.0;
  // Chance of taking the card the preference ranks best; otherwise a card is taken at random,
  // as a player who only skims the cards would.
  double perkJudgement = 1.0;
  // Real seconds spent reading the perk cards.
  double perkPause = 0.4;

  bool IsPerfect() const { return level == Level::Perfect; }

  static BotSkill Perfect();
  static BotSkill Skilled();
  static BotSkill Casual();
  // "casual", "skilled" or "perfect"; none for any other text.
  static std::optional<BotSkill> FromName(std::string_view name);
};
