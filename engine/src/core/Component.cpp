/*
 * Connects a component to its World and scheduler: hook calls, enabling, and the routines and
 * timers it owns. Starting work or changing the enabled flag reads the owning object, so the
 * component must be attached first. The scheduler records the component as owner of what it
 * starts, which is how StopAllRoutines finds it.
 */
#include "engine/core/Component.hpp"

#include <cassert>

#include "engine/core/Scheduler.hpp"
#include "engine/core/UiRevision.hpp"
#include "engine/core/World.hpp"

namespace engine {

Component::~Component() {
  if (uiRoles_ != 0) UiRevision::Bump();
}

// The base versions record that the class does not override them, so the World stops
// calling them after the first time.
void Component::Update() {
  phases_ &= static_cast<std::uint8_t>(~kUpdateBit);
}
void Component::FixedUpdate() {
  phases_ &= static_cast<std::uint8_t>(~kFixedBit);
}
void Component::LateUpdate() {
  phases_ &= static_cast<std::uint8_t>(~kLateBit);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (uiRoles_ != 0) UiRevision::Bump();
  // On an inactive object only the flag changes; the object calls Activate on its components when
  // it becomes active.
  if (!gameObject_->ActiveInHierarchy()) return;
  World& w = world();
  if (enabled) {
    w.Activate(*this);
  } else {
    w.CallOnDisable(*this);
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!gameObject_->ActiveInHierarchy() || destroying_) {
    assert(false && "StartRoutine on an inactive or destroyed object");
    return {};
  }
  return world().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (gameObject_ != nullptr) world().scheduler().Stop(id);
}

void Component::StopAllRoutines() {
  world().scheduler().StopOwnedBy(*this);
}

RoutineId Component::Invoke(float delay, std::function<void()> fn, TimeKind kind) {
  if (!gameObject_->ActiveInHierarchy() || destroying_) return {};
  return world().scheduler().Delay(this, delay, std::move(fn), kind);
}

RoutineId Component::InvokeRepeating(float delay, float interval, std::function<void()> fn,
                                     TimeKind kind) {
  if (!gameObject_->ActiveInHierarchy() || destroying_) return {};
  // An interval of 0 or more makes the scheduler re-arm the entry after each call; a negative one
  // makes it run once.
  return world().scheduler().Delay(this, delay, std::move(fn), kind, interval);
}

}  // namespace engine
