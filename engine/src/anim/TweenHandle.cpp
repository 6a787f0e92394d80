/*
 * Lets calling code refer to a tween by slot and serial instead of by pointer. Each call looks the
 * tween up again through the current TweenSystem, so once it has ended the setters do nothing and
 * the getters give a neutral answer. Setters write straight into the tween and return the handle
 * for chaining. The calls that add members to a sequence pass them to TweenSystem::Adopt, which
 * fixes their place on the timeline.
 */
#include "engine/anim/TweenHandle.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// Also null for a tween with a kill pending or a lost target. Using Current instead of Instance
// means that a lookup does not create the system.
Tween* TweenHandle::Get() const {
  if (serial_ == 0) return nullptr;
  const TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->Resolve(slot_, serial_) : nullptr;
}

Tween* TweenHandle::Sequence() const {
  Tween* t = Get();
  assert((t == nullptr || t->kind() == Tween::Kind::Sequence) && "not a sequence");
  return t != nullptr && t->kind() == Tween::Kind::Sequence ? t : nullptr;
}

bool TweenHandle::IsPlaying() const {
  const Tween* t = Get();
  return t != nullptr && t->playing_;
}

// A member has no running clock, since only top-level tweens are stepped. Its last sought time is
// used, and the -1 of a rewound member reads as 0.
float TweenHandle::Elapsed() const {
  const Tween* t = Get();
  if (t == nullptr) return 0.0f;
  return t->parent_ != nullptr ? std::max(t->lastSeek_, 0.0f) : t->elapsed_;
}

void TweenHandle::Kill(bool complete) {
  // A tween was found, so Current cannot be null here.
  if (Tween* t = Get()) TweenSystem::Current()->Kill(*t, complete);
}

void TweenHandle::Pause() {
  if (Tween* t = Get()) t->playing_ = false;
}

void TweenHandle::Play() {
  if (Tween* t = Get()) t->playing_ = true;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
  if (Tween* t = Get()) {
    t->ease_ = ease;
    t->overshoot_ = overshoot;
    // Eased prefers a custom curve, so an earlier one must go for the named ease to take effect.
    t->customEase_ = nullptr;
  }
  return *this;
}

// An empty function brings the named ease back.
TweenHandle& TweenHandle::SetEase(std::function<float(float)> curve) {
  if (Tween* t = Get()) t->customEase_ = std::move(curve);
  return *this;
}

// Adopt reads the span once, so set the delay and loops before adding the tween to a sequence;
// later changes do not lengthen it.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* t = Get()) {
    assert(!t->started_ && "the delay of a started tween cannot change");
    t->delay_ = std::max(seconds, 0.0f);
  }
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (Tween* t = Get()) {
    // Any negative count means endless, and 0 is raised to 1.
    t->loops_ = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType_ = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Tween* t = Get()) t->relative_ = relative;
  return *this;
}

// The value is written to the target now and read again by Begin as the start.
TweenHandle& TweenHandle::FromValue(const glm::vec4& value) {
  if (Tween* t = Get()) {
    assert((t->kind() == Tween::Kind::Value || t->kind() == Tween::Kind::Rotation) &&
           "From applies to value and rotation tweens");
    t->from_ = value;
    t->hasFrom_ = true;
    t->ApplyFrom();
  }
  return *this;
}

TweenHandle& TweenHandle::From(float value) {
  // Fills all four components, so From(0.5) on a uniform scale starts every axis at 0.5.
  return FromValue(glm::vec4(value));
}
TweenHandle& TweenHandle::From(glm::vec2 value) {
  return FromValue(glm::vec4(value, 0.0f, 0.0f));
}
TweenHandle& TweenHandle::From(glm::vec3 value) {
  return FromValue(glm::vec4(value, 0.0f));
}
TweenHandle& TweenHandle::From(const Color& value) {
  return FromValue(glm::vec4(value.r, value.g, value.b, value.a));
}

TweenHandle& TweenHandle::SetId(TweenId id) {
  if (Tween* t = Get()) t->id_ = std::move(id);
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object& target) {
  if (Tween* t = Get()) {
    t->target_ = Handle<Object>(target);
    t->targetComponent_ = dynamic_cast<const Component*>(&target);
    t->hasTarget_ = true;
    // Must follow the assignments above, because CountTarget reads targetComponent_. It also drops
    // the count for an earlier target.
    TweenSystem::Current()->CountTarget(*t, target);
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdate update) {
  if (Tween* t = Get()) t->update_ = update;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(TweenUpdate update, TimeKind time) {
  if (Tween* t = Get()) {
    t->update_ = update;
    t->time_ = time;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTime(TimeKind time) {
  if (Tween* t = Get()) t->time_ = time;
  return *this;
}

TweenHandle& TweenHandle::SetPauseWhileInactive(bool pause) {
  if (Tween* t = Get()) t->pauseWhileInactive_ = pause;
  return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
  if (Tween* t = Get()) t->onStart_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (Tween* t = Get()) t->onUpdate_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (Tween* t = Get()) t->onComplete_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
  if (Tween* t = Get()) t->onKill_ = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::Append(TweenHandle member) {
  Tween* sequence = Sequence();
  Tween* m = member.Get();
  if (sequence != nullptr && m != nullptr) {
    // Remembered so that Join can start beside this member. In a sequence of 2 seconds, appending
    // 3 seconds places it at 2 and makes the length 5; joining 4 seconds then also starts at 2 and
    // makes it 6.
    sequence->lastAppendAt_ = sequence->duration_;
    TweenSystem::Current()->Adopt(*sequence, *m, sequence->lastAppendAt_);
  }
  return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle member) {
  Tween* sequence = Sequence();
  Tween* m = member.Get();
  if (sequence != nullptr && m != nullptr) {
    TweenSystem::Current()->Adopt(*sequence, *m, sequence->lastAppendAt_);
  }
  return *this;
}

// Leaves lastAppendAt_ alone, so a later Join still lines up with the last Append.
TweenHandle& TweenHandle::Insert(float at, TweenHandle member) {
  Tween* sequence = Sequence();
  Tween* m = member.Get();
  if (sequence != nullptr && m != nullptr) {
    TweenSystem::Current()->Adopt(*sequence, *m, std::max(at, 0.0f));
  }
  return *this;
}

// The gap is only added length, after which the next Append starts.
TweenHandle& TweenHandle::AppendInterval(float seconds) {
  if (Tween* sequence = Sequence()) sequence->duration_ += std::max(seconds, 0.0f);
  return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
  if (Tween* sequence = Sequence()) return InsertCallback(sequence->duration_, std::move(callback));
  return *this;
}

TweenHandle& TweenHandle::InsertCallback(float at, std::function<void()> callback) {
  if (Tween* sequence = Sequence()) {
    TweenSystem& system = *TweenSystem::Current();
    Tween& call = system.Create(Tween::Kind::Callback);
    // The callback is the completion of a member tween, so it follows the same completeFired_ rule
    // as the other members. Adopt then takes that tween off the active list.
    call.onComplete_ = std::move(callback);
    system.Adopt(*sequence, call, std::max(at, 0.0f));
  }
  return *this;
}

}  // namespace engine
