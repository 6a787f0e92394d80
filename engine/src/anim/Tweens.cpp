/*
 * Builds ready-made tweens for transforms, plain values, sequences and delayed calls. Value tweens
 * pass through ValueTween, which works on a vec4 whatever the type, so each wrapper packs its
 * value into one and unpacks it again. Rotations, paths and shakes come from TransformTween and
 * then receive their own data through an Init call. A new tween does not move until the system
 * next steps it, which leaves the caller time to chain settings on the handle. The functions that
 * kill, pause, resume or query return 0 or false when no system exists.
 */
#include "engine/anim/Tweens.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SaturatingCast.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

using Get4 = std::function<glm::vec4()>;
using Set4 = std::function<void(const glm::vec4&)>;

// Sets no target, so whatever the two functions capture must outlive the tween unless the caller
// adds SetTarget. The getter is first called when the tween begins, and not at all if a from value
// was given.
TweenHandle ValueTween(Get4 get, Set4 set, const glm::vec4& to, float duration) {
  TweenSystem& system = TweenSystem::Instance();
  Tween& t = system.Create(Tween::Kind::Value);
  t.InitValue(std::move(get), std::move(set), to, duration);
  return system.HandleOf(t);
}

// The functions passed in hold a bare Transform pointer. Targeting its game object drops the tween
// when that object is gone, and lets a kill by target find it.
TweenHandle TransformValue(Transform& transform, Get4 get, Set4 set, const glm::vec4& to,
                           float duration) {
  return ValueTween(std::move(get), std::move(set), to, duration).SetTarget(transform.gameObject());
}

// One coordinate of a position: 0 = x, 1 = y.
TweenHandle MoveAxis(Transform& transform, int axis, float to, float duration, bool local) {
  Transform* tr = &transform;
  return TransformValue(
      transform,
      [tr, axis, local] {
        const glm::vec3 p = local ? tr->LocalPosition() : tr->Position();
        return glm::vec4(p[axis], 0.0f, 0.0f, 0.0f);
      },
      [tr, axis, local](const glm::vec4& v) {
        // The position is read again for each write, so the other coordinates can be moved by
        // something else in the meantime, such as a second tween on the other axis.
        glm::vec3 p = local ? tr->LocalPosition() : tr->Position();
        p[axis] = v.x;
        if (local) {
          tr->SetLocalPosition(p);
        } else {
          tr->SetPosition(p);
        }
      },
      glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

// Writes all three coordinates each time, so it overrides whatever else moves this position.
TweenHandle Move3(Transform& transform, glm::vec3 to, float duration, bool local) {
  Transform* tr = &transform;
  return TransformValue(
      transform,
      [tr, local] { return glm::vec4(local ? tr->LocalPosition() : tr->Position(), 0.0f); },
      [tr, local](const glm::vec4& v) {
        if (local) {
          tr->SetLocalPosition(glm::vec3(v));
        } else {
          tr->SetPosition(glm::vec3(v));
        }
      },
      glm::vec4(to, 0.0f), duration);
}

TweenHandle TransformTween(Transform& transform, Tween::Kind kind, float duration, bool local,
                           Tween*& out) {
  TweenSystem& system = TweenSystem::Instance();
  Tween& t = system.Create(kind);
  t.InitTransform(transform, duration, local);
  // Hands out the tween itself for the Init call, which has to follow before the system first
  // steps it.
  out = &t;
  return system.HandleOf(t).SetTarget(transform.gameObject());
}

TweenHandle RotateTween(Transform& transform, glm::vec3 to, float duration, RotateMode mode,
                        bool local) {
  Tween* t = nullptr;
  TweenHandle handle = TransformTween(transform, Tween::Kind::Rotation, duration, local, t);
  // The angles are only stored here; Begin works out the turn from the rotation the transform has
  // by then.
  t->InitRotation(to, mode);
  return handle;
}

TweenHandle PathTween(Transform& transform, std::vector<glm::vec3> points, float duration,
                      int resolution, bool local) {
  assert(resolution >= 1);
  Tween* t = nullptr;
  TweenHandle handle = TransformTween(transform, Tween::Kind::Path, duration, local, t);
  t->InitPath(std::move(points), resolution);
  return handle;
}

}  // namespace

TweenHandle Tweens::Move(Transform& transform, glm::vec3 to, float duration) {
  return Move3(transform, to, duration, false);
}
TweenHandle Tweens::MoveX(Transform& transform, float to, float duration) {
  return MoveAxis(transform, 0, to, duration, false);
}
TweenHandle Tweens::MoveY(Transform& transform, float to, float duration) {
  return MoveAxis(transform, 1, to, duration, false);
}
TweenHandle Tweens::LocalMove(Transform& transform, glm::vec3 to, float duration) {
  return Move3(transform, to, duration, true);
}
TweenHandle Tweens::LocalMoveX(Transform& transform, float to, float duration) {
  return MoveAxis(transform, 0, to, duration, true);
}
TweenHandle Tweens::LocalMoveY(Transform& transform, float to, float duration) {
  return MoveAxis(transform, 1, to, duration, true);
}

TweenHandle Tweens::Scale(Transform& transform, glm::vec3 to, float duration) {
  Transform* tr = &transform;
  return TransformValue(
      transform, [tr] { return glm::vec4(tr->LocalScale(), 0.0f); },
      [tr](const glm::vec4& v) { tr->SetLocalScale(glm::vec3(v)); }, glm::vec4(to, 0.0f), duration);
}
// One factor for all three axes.
TweenHandle Tweens::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, glm::vec3(to), duration);
}

TweenHandle Tweens::Rotate(Transform& transform, glm::vec3 to, float duration, RotateMode mode) {
  return RotateTween(transform, to, duration, mode, false);
}
TweenHandle Tweens::LocalRotate(Transform& transform, glm::vec3 to, float duration,
                                RotateMode mode) {
  return RotateTween(transform, to, duration, mode, true);
}

// The points need not include the present position, since Begin puts it in front. For a relative
// tween they are offsets from that position.
TweenHandle Tweens::Path(Transform& transform, std::vector<glm::vec3> points, float duration,
                         int resolution) {
  return PathTween(transform, std::move(points), duration, resolution, false);
}
TweenHandle Tweens::LocalPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                              int resolution) {
  return PathTween(transform, std::move(points), duration, resolution, true);
}

// Shakes the local position in x and y and leaves z at its starting value. The offsets are drawn
// now, so every loop of the tween repeats the same shake.
TweenHandle Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
  Tween* t = nullptr;
  TweenHandle handle = TransformTween(transform, Tween::Kind::Shake, duration, true, t);
  // The number of swings follows from the rate: vibrato 10 over 0.5 seconds gives 5 offsets. At
  // least 2 are needed, one to swing out and one to return, and the fade below divides by n - 1.
  const int n = std::max(2, SaturatingCast<int>(static_cast<float>(vibrato) * duration));
  std::vector<glm::vec3> offsets(static_cast<std::size_t>(n), glm::vec3(0.0f));
  float angle = Random::Range(0.0f, 360.0f);
  // The last offset is left at zero, which brings the object back to where it started.
  for (int i = 0; i < n - 1; ++i) {
    // Each swing goes to roughly the opposite side, off by up to randomness degrees either way.
    if (i > 0) angle += 180.0f + Random::Range(-randomness, randomness);
    const float reach =
        fadeOut ? strength * static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : strength;
    const float r = glm::radians(angle);
    offsets[static_cast<std::size_t>(i)] = {std::cos(r) * reach, std::sin(r) * reach, 0.0f};
  }
  t->InitShake(std::move(offsets));
  return handle;
}

// The number travels in x and the other components stay 0. Both functions are required, even if
// From later makes the getter unnecessary.
TweenHandle Tweens::ToFloat(std::function<float()> get, std::function<void(float)> set, float to,
                            float duration) {
  assert(get && set);
  return ValueTween([g = std::move(get)] { return glm::vec4(g(), 0.0f, 0.0f, 0.0f); },
                    [s = std::move(set)](const glm::vec4& v) { s(v.x); },
                    glm::vec4(to, 0.0f, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::ToVec2(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                           glm::vec2 to, float duration) {
  assert(get && set);
  return ValueTween([g = std::move(get)] { return glm::vec4(g(), 0.0f, 0.0f); },
                    [s = std::move(set)](const glm::vec4& v) { s(glm::vec2(v)); },
                    glm::vec4(to, 0.0f, 0.0f), duration);
}

TweenHandle Tweens::ToVec3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                           glm::vec3 to, float duration) {
  assert(get && set);
  return ValueTween([g = std::move(get)] { return glm::vec4(g(), 0.0f); },
                    [s = std::move(set)](const glm::vec4& v) { s(glm::vec3(v)); },
                    glm::vec4(to, 0.0f), duration);
}

// The four channels are interpolated separately, alpha included. An ease that overshoots can hand
// set values beyond the two end colours.
TweenHandle Tweens::ToColor(std::function<Color()> get, std::function<void(Color)> set,
                            const Color& to, float duration) {
  assert(get && set);
  return ValueTween(
      [g = std::move(get)] {
        const Color c = g();
        return glm::vec4(c.r, c.g, c.b, c.a);
      },
      [s = std::move(set)](const glm::vec4& v) {
        s(Color{v.x, v.y, v.z, v.w});
      },
      glm::vec4(to.r, to.g, to.b, to.a), duration);
}

// Starts empty. Members are created like any other tween and then moved in through the handle's
// Append, Join or Insert, before they have started.
TweenHandle Tweens::Sequence() {
  TweenSystem& system = TweenSystem::Instance();
  return system.HandleOf(system.Create(Tween::Kind::Sequence));
}

// The wait is the tween's duration and the callback its completion. Killing it with complete set
// therefore runs the callback early, while a plain kill discards it. Even with 0 seconds the
// callback waits for the next step of the system.
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, TimeKind time) {
  TweenSystem& system = TweenSystem::Instance();
  Tween& t = system.Create(Tween::Kind::Callback);
  t.InitCall(seconds, std::move(callback), time);
  return system.HandleOf(t);
}

// The count includes tweens whose kill is only pending because they were in the middle of a
// callback.
int Tweens::Kill(const TweenId& id, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->KillById(id, complete) : 0;
}

// A sequence is killed whole if just one of its members targets the object, and counts as one.
int Tweens::KillTarget(const Object& target, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->KillByTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->KillAll(complete) : 0;
}

// Tweens already paused are not counted, and members of a sequence are not reached by their own
// id.
int Tweens::Pause(const TweenId& id) {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->PauseById(id) : 0;
}

int Tweens::Play(const TweenId& id) {
  TweenSystem* system = TweenSystem::Current();
  return system != nullptr ? system->PlayById(id) : 0;
}

// A tween still waiting out its delay counts as tweening. With playingOnly set, paused ones are
// left out.
bool Tweens::IsTweening(const TweenId& id, bool playingOnly) {
  const TweenSystem* system = TweenSystem::Current();
  return system != nullptr && system->IsTweening(id, playingOnly);
}

}  // namespace engine
