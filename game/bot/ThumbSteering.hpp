#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "bot/BotSkill.hpp"

// A person's thumb steering the cannon, for the autoplay bot's human skills. The eye sees the
// field `reaction` seconds late; the thumb makes one move at a time toward where the player wants
// the cannon, with the aim's and the motion's errors, at a limited speed, then waits until it can
// see where the cannon ended before it corrects (intermittent control, as people steer). Now and
// then attention lapses and nothing moves. Draws come from its own seeded generator, never the
// game's, so a run stays reproducible without changing the game's own draws.
class ThumbSteering {
 public:
  // What the player can see this frame, in screen pixels.
  struct View {
    double now = 0.0;  // game seconds
    double dt = 0.0;
    std::optional<float> targetX;  // the barrel the player chases, if any
    float canonX = 0.0f;
    float pixelsPerUnit = 1.0f;  // screen pixels per world unit across the field
    float gain = 1.0f;           // cannon pixels per finger pixel, as the player has learnt it
  };

  ThumbSteering(const BotSkill& skill, std::uint32_t seed);

  // The finger's motion for this frame (screen pixels; 0 while the thumb holds still).
  float Step(const View& view);
  // Hands back finger motion that could not be made (the thumb had to lift and press again);
  // the move goes on from there.
  void GiveBack(float step);
  // Forgets what was seen and any move under way (a new attempt).
  void Reset();

  bool Lapsing(double now) const { return now < lapseUntil_; }
  // Uniform draw in [0, 1) from the same generator (card choices and the like).
  double Uniform();

 private:
  struct Seen {
    double time = 0.0;
    std::optional<float> targetX;
    float canonX = 0.0f;
  };
  const Seen& Recall(double time) const;
  float Normal(float spread);
  float Move(const View& view);

  BotSkill skill_;
  std::mt19937 random_;
  std::vector<Seen> seen_;  // oldest first, reaction seconds and a little more
  double nextDecision_ = 0.0;
  double lastDecision_ = 0.0;
  double lapseUntil_ = -1.0;
  float remaining_ = 0.0f;  // finger pixels of the move under way
  float drift_ = 0.0f;      // wandering aim offset, world units
};
