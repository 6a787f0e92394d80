#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/TweenHandle.hpp"
#include "engine/anim/TweenId.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Color.hpp"

namespace engine {

class Object;
class Transform;

// The tween library's front: creating tweens and controlling them by id or target. Tweens run
// on the TweenSystem of the running Engine (added on first use); see TweenSystem for clocks and
// TweenHandle for the settings. Every tween starts with the default ease (OutQuad), one loop,
// frame update and game time unless its settings say otherwise.
//
// Transform tweens target the transform's scene object: destroying the object drops them
// without callbacks, and KillTarget(object) ends them (pools call it when an object is
// returned). Getter/setter tweens have no target until SetTarget names one; give them the
// component whose state they change so that they cannot outlive it.
class Tweens {
 public:
  Tweens() = delete;

  static TweenHandle Move(Transform& transform, glm::vec3 to, float duration);
  static TweenHandle MoveX(Transform& transform, float to, float duration);
  static TweenHandle MoveY(Transform& transform, float to, float duration);
  static TweenHandle LocalMove(Transform& transform, glm::vec3 to, float duration);
  static TweenHandle LocalMoveX(Transform& transform, float to, float duration);
  static TweenHandle LocalMoveY(Transform& transform, float to, float duration);
  // Local scale.
  static TweenHandle Scale(Transform& transform, glm::vec3 to, float duration);
  static TweenHandle Scale(Transform& transform, float to, float duration);
  // To Euler angles in degrees (world or local rotation). SetRelative turns the angles into a
  // turn by that much about the object's own axes, with full turns allowed.
  static TweenHandle Rotate(Transform& transform, glm::vec3 to, float duration,
                            RotateMode mode = RotateMode::Shortest);
  static TweenHandle LocalRotate(Transform& transform, glm::vec3 to, float duration,
                                 RotateMode mode = RotateMode::Shortest);
  // Along a Catmull-Rom curve from the position at start through `points` (a first point equal
  // to the start position is not repeated), at constant speed; `resolution` samples per
  // segment.
  static TweenHandle Path(Transform& transform, std::vector<glm::vec3> points, float duration,
                          int resolution = 10);
  static TweenHandle LocalPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                               int resolution = 10);
  // Shakes the local position around where it is at start and comes back to it: `vibrato`
  // direction changes per second, each turning by about half a turn give or take up to
  // `randomness` degrees, in the x-y plane; the swing shrinks to nothing when `fadeOut`. The
  // directions are drawn from the shared Random generator when the tween is created.
  static TweenHandle ShakePosition(Transform& transform, float duration, float strength,
                                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  // Values through a getter (read when the tween starts) and a setter (called on every
  // advance): image fill amounts, slider values, anchored positions, colours, anything.
  static TweenHandle ToFloat(std::function<float()> get, std::function<void(float)> set, float to,
                             float duration);
  static TweenHandle ToVec2(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                            glm::vec2 to, float duration);
  static TweenHandle ToVec3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                            glm::vec3 to, float duration);
  static TweenHandle ToColor(std::function<Color()> get, std::function<void(Color)> set,
                             const Color& to, float duration);

  // An empty timeline (linear ease) to fill with Append / Join / Insert / AppendInterval /
  // AppendCallback.
  static TweenHandle Sequence();
  // Calls `callback` once `seconds` have passed on the given clock (a tween with nothing to
  // animate: it can carry an id and a target, and be killed).
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback,
                                 TimeKind time = TimeKind::Game);

  // Each returns how many tweens it touched. Kill ends live top-level tweens; with `complete`
  // they first jump to their end and call OnComplete.
  static int Kill(const TweenId& id, bool complete = false);
  // Tweens whose target is `target` or, when it is a scene object, one of its components.
  static int KillTarget(const Object& target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Pause(const TweenId& id);
  static int Play(const TweenId& id);
  // A live tween with this id exists (and, with `playingOnly`, is not paused).
  static bool IsTweening(const TweenId& id, bool playingOnly = false);
};

}  // namespace engine
