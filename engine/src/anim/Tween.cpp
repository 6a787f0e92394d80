/*
 * Works out what a tween looks like at a given moment and writes it to its target. Seek takes the
 * seconds since the tween began, removes the delay and lets Locate turn the rest into a loop and a
 * fraction. EvaluateLoop eases that fraction, then Apply writes the value or SeekSequence hands
 * the time down to the members. Begin captures the starting state at the first evaluation past the
 * delay, so the Init methods must have run by then. The returned status tells the caller whether
 * to go on, finish or drop the tween.
 */
#include "engine/anim/Tween.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/anim/CatmullRom.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SaturatingCast.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

struct Location {
  int loop = 0;
  float fraction = 0.0f;
  bool done = false;
};

// Where `local` seconds after the delay fall: which loop, how far into it, and whether the last
// loop has ended.
Location Locate(float local, float duration, int loops) {
  Location at;
  // Without a length there is no fraction to compute and the division below would fail, so the
  // tween stands at the end of its last loop. An endless one stays in loop 0 and is not done.
  if (duration <= 0.0f) {
    at.loop = loops < 0 ? 0 : loops - 1;
    at.fraction = 1.0f;
    at.done = loops >= 0;
    return at;
  }
  // With duration 2 and 3 loops, a local time of 6 gives loop 2 at fraction 1 rather than loop 3
  // at fraction 0, so the end value is reached exactly.
  if (loops >= 0 && local >= duration * static_cast<float>(loops)) {
    at.loop = loops - 1;
    at.fraction = 1.0f;
    at.done = true;
    return at;
  }
  local = std::max(local, 0.0f);
  // For example, local 5 with duration 2 is loop 2 at fraction 0.5.
  at.loop = SaturatingCast<int>(std::floor(local / duration));
  at.fraction = std::clamp((local - static_cast<float>(at.loop) * duration) / duration, 0.0f, 1.0f);
  // Rounding in the division can reach the loop count just before the end test above holds.
  if (loops >= 0 && at.loop > loops - 1) {
    at.loop = loops - 1;
    at.fraction = 1.0f;
  }
  return at;
}

}  // namespace

// Linear easing lets a sequence's members run at their own pace, because EvaluateLoop multiplies
// the eased fraction by the duration to get the timeline position.
Tween::Tween(Kind kind) : kind_(kind) {
  if (kind == Kind::Sequence || kind == Kind::Callback || kind == Kind::Shake) {
    ease_ = Ease::Linear;
  }
}

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7 seconds. An endless
// tween answers -1.
float Tween::Span() const {
  if (loops_ < 0) return -1.0f;
  return delay_ + duration_ * static_cast<float>(loops_);
}

bool Tween::Alive() const {
  return !killed_ && !killPending_ && TargetsAlive();
}

// Searches nested members too, so one lost target makes the whole sequence count as lost.
bool Tween::TargetsAlive() const {
  if (hasTarget_ && target_.Get() == nullptr) return false;
  for (const Member& m : members_) {
    if (!m.tween->TargetsAlive()) return false;
  }
  return true;
}

// A tween on a component also answers for the game object that owns it. The handle is tested first
// because targetComponent_ is a bare pointer, not to be followed once the target is gone.
bool Tween::Targets(const Object& object) const {
  if (hasTarget_) {
    const Object* target = target_.Get();
    if (target == &object) return true;
    if (target != nullptr && targetComponent_ != nullptr &&
        &targetComponent_->gameObject() == &object) {
      return true;
    }
  }
  for (const Member& m : members_) {
    if (m.tween->Targets(object)) return true;
  }
  return false;
}

float Tween::Eased(float t) const {
  return customEase_ ? customEase_(t) : EaseValue(ease_, t, overshoot_);
}

// A kill requested from a callback marks only the top-level tween, so a member must look at its
// root to learn that it has to stop.
bool Tween::Halted() const {
  if (killed_ || killPending_) return true;
  const Tween* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root->killed_ || root->killPending_;
}

void Tween::Call(const Callback& callback) const {
  if (callback) callback();
}

glm::vec3 Tween::ReadPosition() const {
  return local_ ? transform_->LocalPosition() : transform_->Position();
}

void Tween::WritePosition(const glm::vec3& p) const {
  if (local_) {
    transform_->SetLocalPosition(p);
  } else {
    transform_->SetPosition(p);
  }
}

void Tween::SetRotation(const glm::quat& q) const {
  if (local_) {
    transform_->SetLocalRotation(q);
  } else {
    transform_->SetRotation(q);
  }
}

// Shows the from value at once, so the target does not keep its old value through the delay.
// Rotations hold Euler angles in from_.
void Tween::ApplyFrom() {
  if (!hasFrom_ || (hasTarget_ && target_.Get() == nullptr)) return;
  if (kind_ == Kind::Value) {
    set_(from_);
  } else if (kind_ == Kind::Rotation) {
    SetRotation(QuatFromEuler(glm::vec3(from_)));
  }
}

void Tween::InitValue(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                      const glm::vec4& to, float duration) {
  get_ = std::move(get);
  set_ = std::move(set);
  end_ = to;
  duration_ = std::max(duration, 0.0f);
}

// Only the transform's address is kept. Seek and Apply test the target handle before using it, so
// the tween also needs the owning object as its target.
void Tween::InitTransform(Transform& transform, float duration, bool local) {
  transform_ = &transform;
  local_ = local;
  duration_ = std::max(duration, 0.0f);
}

void Tween::InitRotation(const glm::vec3& to, RotateMode mode) {
  end_ = glm::vec4(to, 0.0f);
  rotateMode_ = mode;
}

void Tween::InitPath(std::vector<glm::vec3> points, int resolution) {
  points_ = std::move(points);
  resolution_ = std::max(resolution, 1);
}

// Apply indexes the last offset, so the list must hold at least one.
void Tween::InitShake(std::vector<glm::vec3> offsets) {
  assert(!offsets.empty());
  points_ = std::move(offsets);
}

void Tween::InitCall(float seconds, Callback callback, TimeKind time) {
  duration_ = std::max(seconds, 0.0f);
  onComplete_ = std::move(callback);
  time_ = time;
}

// RewindMembers leaves started_ set, so a member replayed by a looping sequence reuses the start
// captured here the first time. Returns false if onStart_ led to a kill, and nothing is applied
// then.
bool Tween::Begin() {
  started_ = true;
  switch (kind_) {
    case Kind::Value: {
      start_ = hasFrom_ ? from_ : get_();
      // With a start of 3 and a given 2, a relative tween ends at 5, an absolute one at 2.
      const glm::vec4 end = relative_ ? start_ + end_ : end_;
      change_ = end - start_;
      break;
    }
    case Kind::Rotation: {
      const glm::vec3 given(end_);
      if (hasFrom_) {
        startRotation_ = QuatFromEuler(glm::vec3(from_));
      } else {
        startRotation_ = local_ ? transform_->LocalRotation() : transform_->Rotation();
      }
      if (relative_) {
        deltaEuler_ = given;
      } else if (rotateMode_ == RotateMode::Shortest) {
        // d is the turn from start to goal in the start's own frame. Since d and -d are the same
        // rotation, making w non-negative picks the turn of at most 180 degrees.
        glm::quat d = glm::inverse(startRotation_) * QuatFromEuler(given);
        if (d.w < 0.0f) d = -d;
        const glm::vec3 v(d.x, d.y, d.z);
        const float len = glm::length(v);
        if (len > 1e-7f) {
          axis_ = v / len;
          angle_ = 2.0f * std::atan2(len, d.w);
        } else {
          angle_ = 0.0f;
        }
      } else {
        // Here each Euler angle is interpolated by itself, so the turn may take the long way
        // round.
        startEuler_ = hasFrom_ ? glm::vec3(from_) : EulerFromQuat(startRotation_);
        deltaEuler_ = given - startEuler_;
      }
      break;
    }
    case Kind::Path: {
      const glm::vec3 origin = ReadPosition();
      std::vector<glm::vec3> path;
      path.reserve(points_.size() + 1);
      const glm::vec3 shift = relative_ ? origin : glm::vec3(0.0f);
      // The path leaves from the current position. If the first point already lies there, adding
      // it again would make a first segment of no length.
      if (points_.empty() || glm::distance(origin, points_.front() + shift) > 1e-5f) {
        path.push_back(origin);
      }
      for (const glm::vec3& p : points_) path.push_back(p + shift);
      samples_ = CatmullRom::SamplePath(path, resolution_);
      pathLength_ = CatmullRom::PathLength(samples_);
      // The distance from first to last sample is what Apply adds for each further incremental
      // loop.
      change_ = glm::vec4(samples_.back() - samples_.front(), 0.0f);
      break;
    }
    case Kind::Shake:
      start_ = glm::vec4(ReadPosition(), 0.0f);
      break;
    case Kind::Callback:
    case Kind::Sequence:
      break;
  }
  Call(onStart_);
  return !Halted();
}

// EvaluateLoop passes a loop other than 0 only for LoopType::Incremental, where each loop goes on
// from the previous end: start 0, change 10, loop 2 and eased 0.5 give k 2.5 and the value 25.
bool Tween::Apply(int loop, float eased) {
  if (hasTarget_ && target_.Get() == nullptr) return false;
  const float k = static_cast<float>(loop) + eased;
  switch (kind_) {
    case Kind::Value:
      set_(start_ + change_ * k);
      break;
    case Kind::Rotation:
      if (relative_) {
        SetRotation(startRotation_ * QuatFromEuler(deltaEuler_ * k));
      } else if (rotateMode_ == RotateMode::Shortest) {
        SetRotation(startRotation_ * glm::angleAxis(angle_ * k, axis_));
      } else {
        SetRotation(QuatFromEuler(startEuler_ + deltaEuler_ * k));
      }
      break;
    case Kind::Path: {
      // An ease that overshoots is held at the ends of the path.
      const float u = std::clamp(eased, 0.0f, 1.0f);
      WritePosition(CatmullRom::PointAtDistance(samples_, u * pathLength_) +
                    glm::vec3(change_) * static_cast<float>(loop));
      break;
    }
    case Kind::Shake: {
      // points_ holds the offsets the shake passes through; it leaves from and ends at zero.
      const int n = static_cast<int>(points_.size());
      // With 4 offsets, eased 0.625 gives s 2.5 and i 2, halfway from points_[1] to points_[2]. At
      // eased 1 the index is held at 3 and the mix factor becomes 1.
      const float s = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(n);
      const int i = std::min(static_cast<int>(s), n - 1);
      const glm::vec3 previous = i == 0 ? glm::vec3(0.0f) : points_[i - 1];
      const glm::vec3 offset = glm::mix(previous, points_[i], s - static_cast<float>(i));
      WritePosition(glm::vec3(start_) + offset);
      break;
    }
    case Kind::Callback:
    case Kind::Sequence:
      break;
  }
  return true;
}

Tween::Status Tween::Seek(float time) {
  if (hasTarget_ && target_.Get() == nullptr) return Status::TargetLost;
  if (time < delay_) return Status::Running;
  if (!started_ && !Begin()) return Status::Halted;
  const Location at = Locate(time - delay_, duration_, loops_);
  return EvaluateLoop(at.loop, at.fraction, at.done);
}

// Works even during the delay. A finite tween goes to the end of its last loop, which for a yoyo
// of 2 loops is the start value again.
Tween::Status Tween::Complete() {
  if (!TargetsAlive()) return Status::TargetLost;
  if (!started_ && !Begin()) return Status::Halted;
  if (loops_ >= 0) {
    const Location at = Locate(duration_ * static_cast<float>(loops_), duration_, loops_);
    return EvaluateLoop(at.loop, at.fraction, true);
  }
  // An endless tween has no last loop, so it finishes the one it is in.
  const Location at = Locate(elapsed_ - delay_, duration_, loops_);
  return EvaluateLoop(at.loop, 1.0f, true);
}

Tween::Status Tween::EvaluateLoop(int loop, float fraction, bool done) {
  // Odd yoyo loops ease 1 - fraction, retracing the forward curve instead of easing the way back
  // afresh.
  const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  const float eased = backward ? Eased(1.0f - fraction) : Eased(fraction);
  if (kind_ == Kind::Sequence) {
    const Status s = SeekSequence(loop, eased * duration_);
    if (s != Status::Running) return s;
  } else if (!Apply(loopType_ == LoopType::Incremental ? loop : 0, eased)) {
    return Status::TargetLost;
  }
  Call(onUpdate_);
  // onUpdate_ may have asked for a kill; whether onComplete_ still runs is then left to
  // TweenSystem::Kill.
  if (Halted()) return Status::Halted;
  if (done) {
    if (!completeFired_) {
      completeFired_ = true;
      Call(onComplete_);
    }
    return Status::Completed;
  }
  return Status::Running;
}

// A sequence is a timeline on which each member plays at its place. Moving forward applies the
// members in order; moving backward (yoyo) in reverse order, so that the earliest member has the
// last word about a value several members animate. Crossing into a new loop first plays the
// previous loop out (so its members complete), and a restarting sequence then rewinds every
// member to its start.
Tween::Status Tween::SeekSequence(int loop, float time) {
  if (lastLoop_ >= 0 && loop != lastLoop_) {
    const bool wasBackward = loopType_ == LoopType::Yoyo && lastLoop_ % 2 == 1;
    const Status s = SeekTimeline(wasBackward ? 0.0f : duration_);
    if (s != Status::Running) return s;
    if (loopType_ != LoopType::Yoyo) {
      RewindMembers();
      sequenceTime_ = -1.0f;
    }
  }
  lastLoop_ = loop;
  return SeekTimeline(time);
}

Tween::Status Tween::SeekTimeline(float time) {
  const bool reverse = sequenceTime_ >= 0.0f && time < sequenceTime_;
  sequenceTime_ = time;
  const std::size_t n = members_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Member& m = members_[reverse ? n - 1 - i : i];
    // Sequence time 5 is time 2 for a member placed at 3, its own delay included.
    const Status s = SeekMember(m, time - m.at, reverse);
    if (s != Status::Running) return s;
  }
  return Status::Running;
}

Tween::Status Tween::SeekMember(Member& member, float time, bool reverse) {
  Tween& t = *member.tween;
  if (time < 0.0f) {
    // Not reached yet going forward; going backward it is set back to its start.
    if (!reverse || !t.started_) return Status::Running;
    time = 0.0f;
  }
  const float span = t.Span();
  time = std::min(time, span);
  // A member resting at its end is not written again, which leaves the value to whichever member
  // is moving.
  if (time == t.lastSeek_) return Status::Running;
  t.lastSeek_ = time;
  // Once moved back before its end, the member may complete again on the next pass.
  if (time < span) t.completeFired_ = false;
  const Status s = t.Seek(time);
  // A finished member must not end the sequence, which runs on its own duration.
  return s == Status::Completed ? Status::Running : s;
}

// Goes backward so that the earliest member's start value is written last. Calling Apply directly
// keeps onStart_, onUpdate_ and onComplete_ silent.
void Tween::RewindMembers() {
  for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
    Tween& t = *it->tween;
    if (!t.started_) continue;
    if (t.kind_ == Kind::Sequence) {
      t.RewindMembers();
      t.lastLoop_ = -1;
      t.sequenceTime_ = -1.0f;
    } else {
      t.Apply(0, t.Eased(0.0f));
    }
    t.lastSeek_ = -1.0f;
    t.completeFired_ = false;
  }
}

}  // namespace engine
