/*
 * Turns delayed sight of the target into finger motion, one Step per frame. Step records what is
 * visible now, then either continues the move under way or, once the wait is over, plans a new one
 * from an older sight. Move pays the plan out of `remaining_` and sets the next wait when it is
 * spent. A non-zero `remaining_` is what marks a move as under way.
 */
#include "bot/ThumbSteering.hpp"

#include <algorithm>
#include <cmath>

ThumbSteering::ThumbSteering(const BotSkill& skill, std::uint32_t seed)
    : skill_(skill), random_(seed) {
  seen_.reserve(256);
}

// The generator is not reseeded, so a new attempt continues its sequence of draws.
void ThumbSteering::Reset() {
  seen_.clear();
  nextDecision_ = 0.0;
  lastDecision_ = 0.0;
  lapseUntil_ = -1.0;
  remaining_ = 0.0f;
  drift_ = 0.0f;
}

// `remaining_` is non-zero again, so the next Step goes straight on with the move. Clearing
// `nextDecision_` drops the wait that Move set if this step was its last.
void ThumbSteering::GiveBack(float step) {
  if (step == 0.0f) return;
  remaining_ += step;
  nextDecision_ = 0.0;
}

double ThumbSteering::Uniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

float ThumbSteering::Normal(float spread) {
  // normal_distribution requires a positive spread; returning early also leaves the generator
  // untouched.
  if (spread <= 0.0f) return 0.0f;
  return std::normal_distribution<float>(0.0f, spread)(random_);
}

// `seen_` must not be empty; Step adds a sight before it calls this. With sights at 1.00, 1.02 and
// 1.04, time 1.03 gives the one at 1.02.
const ThumbSteering::Seen& ThumbSteering::Recall(double time) const {
  // The newest sight not younger than `time`; the oldest kept when all are younger.
  auto it = std::upper_bound(seen_.begin(), seen_.end(), time,
                             [](double t, const Seen& seen) { return t < seen.time; });
  return it == seen_.begin() ? seen_.front() : *(it - 1);
}

float ThumbSteering::Move(const View& view) {
  // At 3000 pixels per second and a frame of 0.02 s the limit is 60, so a move of 150 is made as
  // 60, 60 and 30. Without a speed limit the whole rest goes in one frame.
  const float limit = skill_.fingerSpeed > 0.0f ? skill_.fingerSpeed * static_cast<float>(view.dt)
                                                : std::abs(remaining_);
  const float step = std::clamp(remaining_, -limit, limit);
  remaining_ -= step;
  if (std::abs(remaining_) < 0.5f) {
    remaining_ = 0.0f;
    // Look where the cannon ended before the next move.
    nextDecision_ = view.now + skill_.reaction;
  }
  return step;
}

float ThumbSteering::Step(const View& view) {
  seen_.push_back(Seen{view.now, view.targetX, view.canonX});
  // The extra half second leaves Recall a sight at least `reaction` old as long as frames are
  // shorter than that.
  const double keep = view.now - skill_.reaction - 0.5;
  const auto old = std::find_if(seen_.begin(), seen_.end(),
                                [keep](const Seen& seen) { return seen.time >= keep; });
  if (old != seen_.begin() && old != seen_.end()) seen_.erase(seen_.begin(), old);

  // The aim's slow wander: mean-reverting over a couple of seconds, spread `drift`.
  constexpr float kDriftSeconds = 2.0f;
  const float dt = static_cast<float>(view.dt);
  // The square root keeps the spread nearly the same at any frame rate. With dt 0.02 the pull
  // takes 1% off the offset, and the noise has a spread of 0.14 x `drift`.
  drift_ +=
      -drift_ * dt / kDriftSeconds + Normal(skill_.drift * std::sqrt(2.0f * dt / kDriftSeconds));

  // Comes before the lapse check: a move once begun is finished, and lapses start only at a
  // decision.
  if (remaining_ != 0.0f) return Move(view);
  if (view.now < nextDecision_ || Lapsing(view.now)) return 0.0f;

  const double since = view.now - lastDecision_;
  lastDecision_ = view.now;
  // The chance grows with the time since the last decision, so the rate does not depend on how
  // often decisions fall: 6 lapses a minute over 0.5 s give 0.05.
  if (Uniform() < skill_.lapsesPerMinute / 60.0 * since) {
    lapseUntil_ = view.now + skill_.lapseMin + (skill_.lapseMax - skill_.lapseMin) * Uniform();
    return 0.0f;
  }
  const Seen& seen = Recall(view.now - skill_.reaction);
  if (!seen.targetX) {
    nextDecision_ = view.now + 0.5 * skill_.reaction;
    return 0.0f;
  }
  // Target and cannon come from the same sight, so the error compares positions of one moment.
  // Drift and noise are world units and are scaled to pixels here.
  const float aim = *seen.targetX + (drift_ + Normal(skill_.aimNoise)) * view.pixelsPerUnit;
  const float error = aim - seen.canonX;
  if (std::abs(error) < skill_.tolerance * view.pixelsPerUnit) {
    nextDecision_ = view.now + 0.5 * skill_.reaction;
    return 0.0f;
  }
  // An error of 60 pixels at gain 1.5 plans 40 finger pixels. The floor of 0.05 prevents division
  // by zero and holds the plan to 20 times the error.
  const float planned = error / std::max(view.gain, 0.05f);
  remaining_ = planned * (1.0f + Normal(skill_.motorShare)) + Normal(skill_.motorPixels);
  if (remaining_ == 0.0f) return 0.0f;
  return Move(view);
}
