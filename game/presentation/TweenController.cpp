/*
 * Turns the component's settings into tweens on its own transform. Start calls SetMovement, which
 * settles the delay and builds the tween that the type selects; Endless adds the shared loop,
 * delay and clock settings. Oscillation takes two steps, its first tween handing over to
 * StartSecondOscillationLeg on completion. Settings are read when a tween is built, so changing a
 * field does not alter a motion already running.
 */
#include "presentation/TweenController.hpp"

#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"

namespace {

// The loop settings shared by the endless legs: owned by `owner`, after `delay`, on real time in
// the physics step.
engine::TweenHandle& Endless(engine::TweenHandle& tween, engine::Component& owner, float delay,
                             engine::LoopType loop) {
  return tween.SetTarget(owner).SetDelay(delay).SetLoops(-1, loop).SetUpdate(
      engine::TweenUpdate::Physics, engine::TimeKind::Real);
}

}  // namespace

void TweenController::Start() {
  SetMovement();
}

void TweenController::SetDelayTime(float delayTime) {
  delay = delayTime;
  randomDelay = false;
}

void TweenController::KillTweens() {
  engine::Tweens::KillTarget(*this);
}

void TweenController::SetMovement() {
  // The draw overwrites the delay field, so a later reader sees the drawn value.
  if (randomDelay) delay = engine::Random::Range(randomDelayLimits.x, randomDelayLimits.y);
  engine::Transform& t = transform();
  const glm::vec3 axis = AxisVector(rotationAxis);
  switch (type) {
    case MovementType::BasicMovement: {
      const glm::vec3 d = DirectionVector(movementDirection);
      if (symmetrical) t.SetPosition(t.Position() - d * movementRange);
      // The leg is twice the range: a range of 3 travels 6 units out, and Yoyo brings it back.
      auto tween = engine::Tweens::LocalMove(t, d * (2.0f * movementRange), tweenTime);
      Endless(tween.SetRelative().SetEase(ease), *this, delay, engine::LoopType::Yoyo);
      break;
    }
    case MovementType::Circular: {
      auto tween = engine::Tweens::LocalRotate(t, axis * rotationSpeed, tweenTime);
      // Incremental makes the next turn start where the last one ended, so the rotation
      // accumulates instead of snapping back.
      Endless(tween.SetRelative().SetEase(ease), *this, delay, engine::LoopType::Incremental);
      break;
    }
    case MovementType::Oscillation: {
      // The first leg swings out to one side on game time; the endless swing starts from there.
      engine::Tweens::LocalRotate(t, axis * maxDegree, tweenTime * 0.5f)
          .SetTarget(*this)
          .SetDelay(delay)
          .OnComplete([this] { StartSecondOscillationLeg(); });
      break;
    }
    case MovementType::Slice: {
      auto tween = engine::Tweens::LocalRotate(t, axis * maxDegree, tweenTime);
      Endless(tween.SetEase(ease, 1.0f), *this, delay, engine::LoopType::Yoyo);
      break;
    }
    case MovementType::Scale: {
      auto tween = engine::Tweens::Scale(t, scale, tweenTime);
      Endless(tween.SetEase(ease), *this, delay, engine::LoopType::Yoyo);
      break;
    }
  }
}

void TweenController::StartSecondOscillationLeg() {
  auto tween =
      engine::Tweens::LocalRotate(transform(), AxisVector(rotationAxis) * -maxDegree, tweenTime);
  // No delay here, since the first leg already waited. With 45 degrees and 1 second, that leg
  // reached 45 in 0.5 seconds and this one swings between 45 and -45, 1 second each way.
  Endless(tween.SetEase(ease), *this, 0.0f, engine::LoopType::Yoyo);
}
