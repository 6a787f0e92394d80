#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Easing.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenId.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Color.hpp"

namespace engine {

class Object;

// The caller's reference to a tween: two integers, cheap to copy and safe to keep. It reports
// the tween gone (IsActive() false) once it has completed, been killed, or lost its target; every
// operation on a gone tween does nothing. Settings are fluent:
//
//   Tweens::LocalMove(part, {0, k * 0.85f, 0}, 0.6f);
//   Tweens::Scale(icon, 1.05f * scale, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
//       .SetId(iconId).SetTime(TimeKind::Real).OnKill([=] { ... });
//
// Configure a tween in the statement that creates it: the delay, the start (From) and the
// relative flag are read when it starts, and a tween added to a sequence must be configured
// before it is added. Callbacks must not replace themselves while they run.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsActive(); }
  // Active and not paused.
  bool IsPlaying() const;
  // Seconds since creation on the tween's clock, delay included; 0 when gone.
  float Elapsed() const;

  // Ends the tween; with `complete` it first jumps to the end and calls OnComplete. OnKill
  // follows in both cases. Killing a tween that sits inside a sequence is a programming error:
  // kill the sequence.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // A custom easing: linear progress in [0, 1] to eased progress.
  TweenHandle& SetEase(std::function<float(float)> curve);
  TweenHandle& SetDelay(float seconds);
  // Total number of loops (1: play once; -1: endless). 0 counts as 1.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value becomes an offset from the start value ("by" instead of "to"). For rotations
  // the offset is in Euler degrees about the object's own axes, full turns allowed; for paths
  // the points become offsets from the start position.
  TweenHandle& SetRelative(bool relative = true);
  // Starts from this value instead of the target's current one, and sets it at once. A float is
  // spread over every channel (a scale From(0.0f) is a zero scale).
  TweenHandle& From(float value);
  TweenHandle& From(glm::vec2 value);
  TweenHandle& From(glm::vec3 value);
  TweenHandle& From(const Color& value);
  TweenHandle& SetId(TweenId id);
  // The object the tween animates: destroying it drops the tween silently, KillTarget finds
  // it. Transform tweens set it themselves; give getter/setter tweens the component whose
  // state they touch.
  TweenHandle& SetTarget(Object& target);
  TweenHandle& SetUpdate(TweenUpdate update);
  TweenHandle& SetUpdate(TweenUpdate update, TimeKind time);
  // Game time (default) stops at time scale 0; real time does not.
  TweenHandle& SetTime(TimeKind time);
  // Hold (do not advance) while the target's object is inactive in the hierarchy. Off by
  // default: a deactivated target pauses nothing.
  TweenHandle& SetPauseWhileInactive(bool pause = true);
  TweenHandle& OnStart(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnKill(std::function<void()> callback);

  // Sequences only (Tweens::Sequence()). The member leaves its own clock and plays at its place
  // on the sequence's timeline; its delay and loops (finite) count in its length.
  TweenHandle& Append(TweenHandle member);
  // At the same place as the last appended or joined member.
  TweenHandle& Join(TweenHandle member);
  TweenHandle& Insert(float at, TweenHandle member);
  TweenHandle& AppendInterval(float seconds);
  TweenHandle& AppendCallback(std::function<void()> callback);
  TweenHandle& InsertCallback(float at, std::function<void()> callback);

  // Same tween (both empty counts as equal), whether or not it is still active.
  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend class TweenSystem;
  TweenHandle(std::uint32_t slot, std::uint64_t serial) : slot_(slot), serial_(serial) {}
  Tween* Get() const;
  Tween* Sequence() const;
  TweenHandle& FromValue(const glm::vec4& value);

  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
