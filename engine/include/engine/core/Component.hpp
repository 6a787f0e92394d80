#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Collider2D;
class World;

// Base of every behaviour attached to a scene object. See World.hpp for the lifecycle and the
// order of calls within a frame. Override only the callbacks you need: the World calls
// Update, FixedUpdate and LateUpdate only on components whose class overrides them.
//
// Routines and delayed calls started through a component are owned by it: they end when the
// component is destroyed or its object is deactivated (not when the component is merely
// disabled), and never resume on a dead owner.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return gameObject_->transform(); }
  World& world() const { return gameObject_->world(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True from a Destroy request of this component or its object until it is freed.
  bool IsDestroying() const {
    return destroyRequested_ || destroying_ || gameObject_->IsDestroying();
  }
  // The interface roles of this component (kUi* bits), set by those engine classes when they are
  // made: the interface walk, done every frame a finger is down, reads a bit instead of casting
  // every component of every interface object.
  static constexpr std::uint8_t kUiCanvas = 1;
  static constexpr std::uint8_t kUiRect = 2;
  static constexpr std::uint8_t kUiGroup = 4;
  static constexpr std::uint8_t kUiGraphic = 8;
  std::uint8_t UiRoles() const { return uiRoles_; }

  // Enabled, and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

  template <typename T>
  T* GetComponent() const {
    return gameObject_->GetComponent<T>();
  }

  // Starts a routine owned by this component. It runs synchronously up to its first wait.
  // Starting a routine on an inactive object is a programming error (asserted) and does nothing.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Calls `fn` after `delay` seconds of game time (or real time), owned like a routine.
  RoutineId Invoke(float delay, std::function<void()> fn, TimeKind kind = TimeKind::Game);
  // Calls `fn` after `delay`, then every `interval` seconds, until stopped.
  RoutineId InvokeRepeating(float delay, float interval, std::function<void()> fn,
                            TimeKind kind = TimeKind::Game);

  // Contact callbacks from the 2D physics world, dispatched after the physics step.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

 protected:
  // "On creation": once, when the component exists on an object active in the hierarchy.
  virtual void Awake() {}
  // Whenever the component becomes enabled on an active object (after Awake the first time).
  virtual void OnEnable() {}
  // Once, before the first FixedUpdate or Update the component receives.
  virtual void Start() {}
  // Do not call the base versions from an override: they mark the phase as unused.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  // When destroyed, if Awake ran.
  virtual void OnDestroy() {}

  void AddUiRole(std::uint8_t role) { uiRoles_ |= role; }

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;       // in the World's start list
  bool enabledCalled_ = false;     // OnEnable ran without a matching OnDisable
  bool destroying_ = false;        // destroy callbacks under way or done
  bool destroyRequested_ = false;  // Destroy(component) called; handled at the end of the frame
  static constexpr std::uint8_t kUpdateBit = 1;
  static constexpr std::uint8_t kFixedBit = 2;
  static constexpr std::uint8_t kLateBit = 4;
  // Which of Update/FixedUpdate/LateUpdate the class may override; cleared by the base versions.
  std::uint8_t phases_ = kUpdateBit | kFixedBit | kLateBit;
  std::uint8_t uiRoles_ = 0;
  std::uint64_t registration_ = 0;   // the World's count of components when this one joined
  std::vector<RoutineId> routines_;  // live routines owned by this component
};

using ComponentHandle = Handle<Component>;

}  // namespace engine
