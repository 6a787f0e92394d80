#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenHandle.hpp"
#include "engine/core/EngineSystem.hpp"

namespace engine {

class GameObject;

// Owns and advances every tween of the running Engine (the static front is Tweens).
//
// Clocks: frame tweens advance in Update() (after components' Update) by Time::DeltaTime() on
// game time or Time::UnscaledDeltaTime() on real time. Physics tweens advance in FixedStep() by
// the fixed step on game time, or on real time by the real seconds one step stands for (the
// step divided by the time scale); physics does not step at time scale 0, so in such a frame
// real-time physics tweens advance in Update() by the frame's unscaled time instead. Nothing
// here reads the wall clock.
//
// A tween whose target is destroyed is dropped at its next advance without any callback. A tween
// created during an advance first moves at the next one. Running tweens do not allocate; killed
// tweens are freed after the advance in which they died, and their memory serves later ones.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of the running Engine, added to it on first use.
  static TweenSystem& Instance();
  // nullptr when no TweenSystem exists.
  static TweenSystem* Current();

  void BeginFrame() override;
  void FixedStep(float dt) override;
  void Update() override;

  // A new top-level tween, playing from the next advance.
  Tween& Create(Tween::Kind kind);
  TweenHandle HandleOf(const Tween& tween) const;
  // The live tween a handle names, or nullptr.
  Tween* Resolve(std::uint32_t slot, std::uint64_t serial) const;

  // Ends a top-level tween. With `complete` it first jumps to its end and calls OnComplete;
  // OnKill follows either way. Inside the tween's own callbacks the kill takes effect when the
  // callback returns.
  void Kill(Tween& tween, bool complete);
  // Makes `member` part of `sequence` at `at` seconds on its timeline.
  void Adopt(Tween& sequence, Tween& member, float at);

  // Group operations over live top-level tweens; each returns how many tweens it touched.
  int KillById(const TweenId& id, bool complete);
  int KillByTarget(const Object& target, bool complete);
  int KillAll(bool complete);
  int PauseById(const TweenId& id);
  int PlayById(const TweenId& id);
  bool IsTweening(const TweenId& id, bool playingOnly) const;
  // Live top-level tweens (sequence members are counted with their sequence).
  std::size_t ActiveCount() const;

  // Records that `tween` now animates `target` (TweenHandle::SetTarget), so that KillByTarget
  // reads only the tweens of its object instead of walking every tween.
  void CountTarget(Tween& tween, const Object& target);

 private:
  struct Slot {
    std::unique_ptr<Tween> tween;
    std::uint64_t serial = 0;
  };

  void Advance(TweenUpdate update, bool realOnly, float gameDt, float realDt);
  void Step(Tween& tween, float dt);
  void Finish(Tween& tween, bool notify);
  void Sweep();
  void UncountTarget(Tween& tween);
  // True when some tween may animate `object` or one of its components (a tally per registry
  // slot; a stale or missing entry counts as none, an over-count only costs a walk).
  bool MayTarget(const Object& object) const;

  // The tweens counted for one registry slot's object (SetTarget's object and, for a
  // component, its scene object), so that a kill by target reads only those.
  struct TargetTally {
    std::uint32_t generation = 0;
    std::vector<Tween*> tweens;
  };

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<Tween>> spare_;  // freed tweens, blank, reused by Create
  std::vector<Tween*> active_;                 // top-level tweens, in creation order
  std::vector<TargetTally> tallies_;           // by registry slot
  std::vector<Tween*> killScratch_;            // KillByTarget's list, kept for its room
  bool killing_ = false;                       // inside KillByTarget
  std::size_t dead_ = 0;                       // killed tweens not yet swept
  int stepsThisFrame_ = 0;
};

}  // namespace engine
