/*
 * Owns the tweens and moves them through time. Create gives a tween a slot, a fresh serial and a
 * place in the active list; Update and FixedStep send time through Advance to Step, which seeks
 * each top-level tween. Members of a sequence leave that list and are reached through their
 * parent. Finish only marks a tween dead, and Sweep frees it at the end of Advance, because
 * callbacks may kill or create tweens while the list is being walked. A tally per registry slot
 * finds the tweens of a target without searching them all.
 */
#include "engine/anim/TweenSystem.hpp"

#include <algorithm>
#include <cassert>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

TweenSystem* gCurrent = nullptr;
// Serials are unique for the whole process, so a handle kept from an earlier Engine never
// resolves to a tween of a later one.
std::uint64_t gNextSerial = 1;

// A null target or one of another type counts as active. A tween whose target is gone therefore
// still reaches Step, which drops it.
bool TargetActive(const Object* target) {
  if (const auto* object = dynamic_cast<const GameObject*>(target)) {
    return object->ActiveInHierarchy();
  }
  if (const auto* component = dynamic_cast<const Component*>(target)) {
    return component->gameObject().ActiveInHierarchy();
  }
  return true;
}

}  // namespace

TweenSystem::TweenSystem() {
  assert(gCurrent == nullptr && "only one TweenSystem may exist at a time");
  gCurrent = this;
  slots_.emplace_back();  // slot 0 stays empty: a default handle names nothing
}

// Tweens still alive are dropped without callbacks: their targets are already gone.
TweenSystem::~TweenSystem() {
  if (gCurrent == this) gCurrent = nullptr;
}

// Creates the system on first use, unlike Current, which may return null.
TweenSystem& TweenSystem::Instance() {
  if (gCurrent != nullptr) return *gCurrent;
  assert(Engine::HasInstance() && "tweens need a running Engine");
  return Engine::Instance().AddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Current() {
  return gCurrent;
}

// The returned reference survives later growth of slots_, because each tween has its own
// allocation.
Tween& TweenSystem::Create(Tween::Kind kind) {
  std::uint32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  if (!spare_.empty()) {
    // A freed tween's memory, blank since it was freed: made anew for this kind.
    s.tween = std::move(spare_.back());
    spare_.pop_back();
    std::destroy_at(s.tween.get());
    std::construct_at(s.tween.get(), kind);
  } else {
    s.tween = std::make_unique<Tween>(kind);
  }
  // A reused slot gets a new serial, so handles to its former tween no longer match.
  s.serial = gNextSerial++;
  s.tween->slot_ = slot;
  s.tween->serial_ = s.serial;
  active_.push_back(s.tween.get());
  return *s.tween;
}

TweenHandle TweenSystem::HandleOf(const Tween& tween) const {
  return TweenHandle(tween.slot_, tween.serial_);
}

Tween* TweenSystem::Resolve(std::uint32_t slot, std::uint64_t serial) const {
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  if (s.serial != serial || !s.tween) return nullptr;
  return s.tween->Alive() ? s.tween.get() : nullptr;
}

// Ends a top-level tween, first taking it to its end state if complete is set. A tween whose
// target is lost ends without callbacks.
void TweenSystem::Kill(Tween& tween, bool complete) {
  assert(tween.parent_ == nullptr && "kill the sequence that holds this tween");
  if (tween.parent_ != nullptr || tween.killed_ || tween.killPending_) return;
  // The call comes from inside this tween's own evaluation. Only a request is stored, and whoever
  // set busy_ settles it once the evaluation returns.
  if (tween.busy_) {
    tween.killPending_ = true;
    tween.killComplete_ = complete;
    return;
  }
  if (!tween.TargetsAlive()) {
    Finish(tween, false);
    return;
  }
  // A tween that has already fired its completion is not completed a second time.
  if (complete && !tween.completeFired_) {
    tween.busy_ = true;
    const Tween::Status status = tween.Complete();
    tween.busy_ = false;
    if (status == Tween::Status::TargetLost) {
      Finish(tween, false);
      return;
    }
  }
  Finish(tween, true);
}

void TweenSystem::Adopt(Tween& sequence, Tween& member, float at) {
  assert(sequence.kind_ == Tween::Kind::Sequence);
  assert(&member != &sequence && member.parent_ == nullptr && "a tween joins one sequence once");
  assert(!member.started_ && "add a tween to a sequence before it starts");
  assert(member.loops_ >= 0 && "a sequence cannot hold an endless tween");
  if (member.parent_ != nullptr || member.started_ || member.loops_ < 0 || &member == &sequence) {
    return;
  }
  // Off the active list, so that only the sequence moves it and it is not stepped twice.
  std::erase(active_, &member);
  member.parent_ = &sequence;
  sequence.members_.push_back({&member, at});
  // A member with span 3 placed at 2 stretches a sequence of 4 to 5; one that ends earlier leaves
  // the length as it is.
  sequence.duration_ = std::max(sequence.duration_, at + member.Span());
}

void TweenSystem::Finish(Tween& tween, bool notify) {
  if (tween.killed_) return;
  // Set before any callback runs, so a kill from onKill_ finds the tween already dead and returns.
  tween.killed_ = true;
  tween.killPending_ = false;
  // Sweep walks only top-level tweens, so members are not counted. They are freed along with their
  // sequence.
  if (tween.parent_ == nullptr) ++dead_;
  for (Tween::Member& m : tween.members_) Finish(*m.tween, notify);
  if (notify) tween.Call(tween.onKill_);
}

void TweenSystem::Step(Tween& tween, float dt) {
  if (!tween.TargetsAlive()) {
    Finish(tween, false);
    return;
  }
  // At a standstill (game time at time scale 0) nothing moves and no callback runs, but a new
  // tween is still evaluated once so that it starts.
  if (dt <= 0.0f && tween.lastSeek_ >= 0.0f) return;
  tween.elapsed_ += std::max(dt, 0.0f);
  tween.lastSeek_ = tween.elapsed_;
  tween.busy_ = true;
  const Tween::Status status = tween.Seek(tween.elapsed_);
  tween.busy_ = false;
  if (tween.killPending_) {
    // Cleared first, because Kill returns early while a request is pending.
    tween.killPending_ = false;
    Kill(tween, tween.killComplete_);
    return;
  }
  if (status == Tween::Status::Completed) {
    Finish(tween, true);
  } else if (status == Tween::Status::TargetLost) {
    Finish(tween, false);
  }
}

void TweenSystem::Advance(TweenUpdate update, bool realOnly, float gameDt, float realDt) {
  // Tweens created by callbacks during this pass are appended and wait for the next one.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Indexed afresh each turn, since a callback that creates a tween may reallocate active_.
    Tween& t = *active_[i];
    if (t.killed_ || t.killPending_ || !t.playing_ || t.update_ != update) continue;
    if (realOnly && t.time_ != TimeKind::Real) continue;
    if (t.pauseWhileInactive_ && !TargetActive(t.target_.Get())) continue;
    Step(t, t.time_ == TimeKind::Game ? gameDt : realDt);
  }
  Sweep();
}

void TweenSystem::Sweep() {
  if (dead_ == 0) return;
  // Frees a tween and its members; the slot's serial changes, so handles report it gone. What
  // the tween held (callbacks and their captures, target handle) goes now; its memory is kept
  // for the next Create.
  auto free = [this](auto& self, Tween* t) -> void {
    // Members are freed before their sequence, whose list is still needed to reach them.
    for (Tween::Member& m : t->members_) self(self, m.tween);
    // Must precede the destruction below, which wipes the slots and generations that the tween is
    // counted under.
    UncountTarget(*t);
    const std::uint32_t slot = t->slot_;
    std::unique_ptr<Tween> done = std::move(slots_[slot].tween);
    std::destroy_at(done.get());
    std::construct_at(done.get(), Tween::Kind::Value);
    spare_.push_back(std::move(done));
    slots_[slot].serial = 0;
    freeSlots_.push_back(slot);
  };
  // Survivors close up in place, which keeps active_ in creation order.
  auto keep = active_.begin();
  for (Tween* t : active_) {
    if (t->killed_) {
      free(free, t);
    } else {
      *keep++ = t;
    }
  }
  active_.erase(keep, active_.end());
  dead_ = 0;
}

// Has to run before the frame's fixed steps, since Update reads the counter to see whether there
// were any.
void TweenSystem::BeginFrame() {
  stepsThisFrame_ = 0;
}

void TweenSystem::FixedStep(float dt) {
  ++stepsThisFrame_;
  const float scale = Time::TimeScale();
  // dt is game time, so real time is found by dividing: a step of 0.02 at scale 0.5 is 0.04 real
  // seconds. At scale 0 dt is used as it is.
  Advance(TweenUpdate::Physics, false, dt, scale > 0.0f ? dt / scale : dt);
}

void TweenSystem::Update() {
  Advance(TweenUpdate::Frame, false, Time::DeltaTime(), Time::UnscaledDeltaTime());
  // At time scale 0 without fixed steps, physics tweens on real time would stand still, so they
  // are moved here. The step count keeps them from moving twice in a frame.
  if (stepsThisFrame_ == 0 && Time::TimeScale() <= 0.0f) {
    Advance(TweenUpdate::Physics, true, 0.0f, Time::UnscaledDeltaTime());
  }
}

int TweenSystem::KillById(const TweenId& id, bool complete) {
  int count = 0;
  // The count is fixed beforehand, so tweens created by the kills' callbacks are spared. Killed
  // ones stay in the list until Sweep.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *active_[i];
    if (!t.Alive() || !t.id_.Matches(id)) continue;
    Kill(t, complete);
    ++count;
  }
  return count;
}

void TweenSystem::CountTarget(Tween& tween, const Object& target) {
  UncountTarget(tween);
  // A component is counted under itself and under its game object, matching what Targets accepts.
  const Object* keys[2] = {&target, nullptr};
  if (tween.targetComponent_ != nullptr) keys[1] = &tween.targetComponent_->gameObject();
  for (int i = 0; i < 2; ++i) {
    if (keys[i] == nullptr) continue;
    const std::uint32_t slot = keys[i]->RegistrySlot();
    const std::uint32_t generation = keys[i]->RegistryGeneration();
    if (slot >= tallies_.size()) tallies_.resize(slot + 1);
    TargetTally& tally = tallies_[slot];
    if (tally.generation != generation) {
      tally.generation = generation;
      tally.tweens.clear();  // tweens of an object gone before they were freed
    }
    tally.tweens.push_back(&tween);
    tween.countedSlot_[i] = slot;
    tween.countedGeneration_[i] = generation;
  }
}

// Generation 0 marks an unused entry. If the tally has moved on to another generation, the slot
// belongs to a newer object and its list is left alone. Order in a tally does not matter, so the
// last entry fills the gap.
void TweenSystem::UncountTarget(Tween& tween) {
  for (int i = 0; i < 2; ++i) {
    if (tween.countedGeneration_[i] == 0) continue;
    const std::uint32_t slot = tween.countedSlot_[i];
    if (slot < tallies_.size()) {
      TargetTally& tally = tallies_[slot];
      if (tally.generation == tween.countedGeneration_[i]) {
        auto it = std::find(tally.tweens.begin(), tally.tweens.end(), &tween);
        if (it != tally.tweens.end()) {
          *it = tally.tweens.back();
          tally.tweens.pop_back();
        }
      }
    }
    tween.countedSlot_[i] = 0;
    tween.countedGeneration_[i] = 0;
  }
}

// A quick test that may still say yes for killed tweens not yet swept.
bool TweenSystem::MayTarget(const Object& object) const {
  const std::uint32_t slot = object.RegistrySlot();
  if (slot >= tallies_.size()) return false;
  const TargetTally& tally = tallies_[slot];
  return tally.generation == object.RegistryGeneration() && !tally.tweens.empty();
}

int TweenSystem::KillByTarget(const Object& target, bool complete) {
  if (!MayTarget(target)) return 0;
  // The top-level tweens holding a tween counted for this object, in creation order (the order
  // of active_), each once; tweens made by the kills' callbacks are left alone.
  // A kill's callback may kill by target again: the inner call gets a list of its own.
  std::vector<Tween*> nested;
  std::vector<Tween*>& doomed = killing_ ? nested : killScratch_;
  doomed.clear();
  // The list is complete before the first kill, because callbacks can change the tally. A sequence
  // with several matching members is entered several times and reduced to one below.
  for (Tween* counted : tallies_[target.RegistrySlot()].tweens) {
    Tween* top = counted;
    while (top->parent_ != nullptr) top = top->parent_;
    if (!top->killed_ && !top->killPending_ && top->Targets(target)) doomed.push_back(top);
  }
  std::sort(doomed.begin(), doomed.end(),
            [](const Tween* a, const Tween* b) { return a->serial_ < b->serial_; });
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  const bool outer = !killing_;
  killing_ = true;
  int count = 0;
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    Tween& t = *doomed[i];
    // An earlier kill's callback may have ended or retargeted this one.
    if (t.killed_ || t.killPending_ || !t.Targets(target)) continue;
    Kill(t, complete);
    ++count;
  }
  // Only the outermost call gives the scratch list free again.
  if (outer) killing_ = false;
  return count;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *active_[i];
    if (!t.Alive()) continue;
    Kill(t, complete);
    ++count;
  }
  return count;
}

// Looks at top-level tweens only and counts those it actually paused.
int TweenSystem::PauseById(const TweenId& id) {
  int count = 0;
  for (Tween* t : active_) {
    if (t->Alive() && t->id_.Matches(id) && t->playing_) {
      t->playing_ = false;
      ++count;
    }
  }
  return count;
}

int TweenSystem::PlayById(const TweenId& id) {
  int count = 0;
  for (Tween* t : active_) {
    if (t->Alive() && t->id_.Matches(id) && !t->playing_) {
      t->playing_ = true;
      ++count;
    }
  }
  return count;
}

bool TweenSystem::IsTweening(const TweenId& id, bool playingOnly) const {
  return std::any_of(active_.begin(), active_.end(), [&](const Tween* t) {
    return t->Alive() && t->id_.Matches(id) && (!playingOnly || t->playing_);
  });
}

// Killed tweens remain in active_ until Sweep, so its size would be too high.
std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(
      std::count_if(active_.begin(), active_.end(), [](const Tween* t) { return t->Alive(); }));
}

}  // namespace engine
