#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Easing.hpp"
#include "engine/anim/TweenId.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Component;
class Transform;

// How a tween with more than one loop repeats: from the start again, back and forth (every odd
// loop plays the even one backwards in time), or onwards from where the previous loop ended.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// Which clock phase advances a tween: the frame (after components' Update) or the physics step.
enum class TweenUpdate : std::uint8_t { Frame, Physics };

// How a rotation tween reaches its target angle: by the shortest way (never more than half a
// turn), or by interpolating the Euler angles as given, so 0 -> 720 about z spins twice.
enum class RotateMode : std::uint8_t { Shortest, Beyond360 };

// One running tween: its settings, its animated value and its playback state. Owned by the
// TweenSystem, configured through a TweenHandle (which is the public face; nothing outside the
// tween library holds a Tween directly).
//
// Timing: `elapsed` counts seconds since creation on the tween's clock. Nothing is applied
// during the delay (except a From value, applied at creation); when the delay ends the start
// values are read from the target (OnStart), then every advance applies the eased value and
// calls OnUpdate; the last loop's end applies the final value, calls OnComplete, and the tween
// is killed (OnKill). Start values are read once: later loops and sequence restarts reuse them.
class Tween {
 public:
  enum class Kind : std::uint8_t { Value, Rotation, Path, Shake, Callback, Sequence };
  enum class Status : std::uint8_t { Running, Completed, Halted, TargetLost };
  using Callback = std::function<void()>;

  explicit Tween(Kind kind);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Kind kind() const { return kind_; }

  // Seconds from creation to the end of the last loop (delay included); negative when endless.
  float Span() const;
  // False once killed or when any target (its own, or a sequence member's) is destroyed.
  bool Alive() const;
  bool TargetsAlive() const;
  // True when this tween, or a member of this sequence, animates `object` or one of the
  // components of the scene object `object`.
  bool Targets(const Object& object) const;

  // Moves playback to `time` seconds since creation and applies what that time shows.
  Status Seek(float time);
  // Applies the end of the last loop (endless: of the current loop) and calls OnComplete.
  Status Complete();
  // Applies a From value at once (creation time), so a delayed tween holds it.
  void ApplyFrom();

  // Set-up used by the factories in Tweens, right after creation.
  void InitValue(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                 const glm::vec4& to, float duration);
  void InitTransform(Transform& transform, float duration, bool local);
  void InitRotation(const glm::vec3& to, RotateMode mode);
  void InitPath(std::vector<glm::vec3> points, int resolution);
  // Offsets the shake passes through, the last one zero.
  void InitShake(std::vector<glm::vec3> offsets);
  void InitCall(float seconds, Callback callback, TimeKind time);

 private:
  friend class TweenHandle;
  friend class TweenSystem;

  struct Member {
    Tween* tween;
    float at;
  };

  bool Begin();
  Status EvaluateLoop(int loop, float fraction, bool done);
  bool Apply(int loop, float eased);
  Status SeekSequence(int loop, float time);
  Status SeekTimeline(float time);
  Status SeekMember(Member& member, float time, bool reverse);
  void RewindMembers();
  float Eased(float t) const;
  bool Halted() const;
  void Call(const Callback& callback) const;
  void SetRotation(const glm::quat& q) const;
  glm::vec3 ReadPosition() const;
  void WritePosition(const glm::vec3& p) const;

  Kind kind_;
  // Settings.
  float duration_ = 0.0f;  // one loop; for a sequence, the length of its timeline
  float delay_ = 0.0f;
  int loops_ = 1;  // -1: endless
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  float overshoot_ = kDefaultOvershoot;
  std::function<float(float)> customEase_;
  bool relative_ = false;
  bool hasFrom_ = false;
  TweenUpdate update_ = TweenUpdate::Frame;
  TimeKind time_ = TimeKind::Game;
  TweenId id_;
  Handle<Object> target_;
  // The target seen as a component (nullptr when it is not one), worked out once at SetTarget:
  // KillTarget walks every tween, and a cast per tween per kill showed in the frame. Read only
  // while target_ resolves, which makes it the same, living object.
  const Component* targetComponent_ = nullptr;
  bool hasTarget_ = false;
  // Registry slot and generation of the target and of its scene object, as counted by the
  // TweenSystem's per-object tally (generation 0: nothing counted).
  std::uint32_t countedSlot_[2] = {0, 0};
  std::uint32_t countedGeneration_[2] = {0, 0};
  bool pauseWhileInactive_ = false;
  Callback onStart_, onUpdate_, onComplete_, onKill_;

  // Value: four float channels read and written through the getter and setter.
  std::function<glm::vec4()> get_;
  std::function<void(const glm::vec4&)> set_;
  glm::vec4 from_{0.0f};
  glm::vec4 end_{0.0f};  // as given; made absolute at start when relative
  glm::vec4 start_{0.0f};
  glm::vec4 change_{0.0f};

  // Rotation, path and shake animate a transform (whose object is the target).
  Transform* transform_ = nullptr;
  bool local_ = false;
  RotateMode rotateMode_ = RotateMode::Shortest;
  glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 axis_{0.0f, 0.0f, 1.0f};
  float angle_ = 0.0f;              // radians, Shortest
  glm::vec3 startEuler_{0.0f};      // Beyond360
  glm::vec3 deltaEuler_{0.0f};      // Beyond360 and relative rotations
  std::vector<glm::vec3> points_;   // path control points as given; shake offsets
  std::vector<glm::vec3> samples_;  // path polyline, built at start
  float pathLength_ = 0.0f;
  int resolution_ = 10;

  // Sequence.
  std::vector<Member> members_;
  float lastAppendAt_ = 0.0f;  // where Join places the next member
  int lastLoop_ = -1;
  float sequenceTime_ = -1.0f;  // timeline position last applied
  Tween* parent_ = nullptr;

  // Playback.
  float elapsed_ = 0.0f;
  float lastSeek_ = -1.0f;  // as a sequence member: the member time last applied
  bool started_ = false;
  bool completeFired_ = false;
  bool playing_ = true;
  bool busy_ = false;  // inside Seek/Complete: kills are deferred until it returns
  bool killPending_ = false;
  bool killComplete_ = false;
  bool killed_ = false;
  std::uint32_t slot_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
