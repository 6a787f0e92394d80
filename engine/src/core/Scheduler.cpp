/*
 * Runs coroutine routines and delayed callbacks as entries in one list. Start and Delay add an
 * entry; Tick, AfterFixedStep and EndOfFrame each resume the entries whose wait matches that point
 * of the frame. A routine runs until it awaits, which stores the wait and the innermost coroutine
 * in its entry. Killing marks an entry dead, and a sweep after each pass removes it and keeps it
 * for reuse.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <exception>

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {

Scheduler* gCurrent = nullptr;

double Now(TimeKind kind) {
  return kind == TimeKind::Game ? Time::GameTime() : Time::RealTime();
}

bool LaterFrame(const RoutineEntry& e) {
  // Strictly later, so a wait begun in this frame, even for 0 seconds, resumes in a following
  // frame at the earliest.
  return Time::FrameCount() > e.wait.frame;
}

bool DueInTick(const RoutineEntry& e) {
  switch (e.wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return LaterFrame(e);
    case RoutineWait::Kind::Seconds:
      return LaterFrame(e) && Now(e.wait.clock) >= e.wait.until;
    case RoutineWait::Kind::Until:
      // The frame test comes first, so the predicate is not called in the frame that began the
      // wait.
      return LaterFrame(e) && e.wait.predicate();
    case RoutineWait::Kind::While:
      return LaterFrame(e) && !e.wait.predicate();
    default:
      return false;
  }
}

bool DueAfterFixedStep(const RoutineEntry& e) {
  // No frame test is needed: each pass visits an entry once, so a routine that waits again during
  // the pass advances one step at a time.
  return e.wait.kind == RoutineWait::Kind::FixedStep;
}

bool DueAtEndOfFrame(const RoutineEntry& e) {
  return e.wait.kind == RoutineWait::Kind::EndOfFrame;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // Returning the parent's handle resumes it directly as the child finishes. A root has no parent,
  // so control goes back to Resume, which then finds it done.
  if (p.continuation) {
    if (p.entry != nullptr) p.entry->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::fputs("fatal: an exception escaped a routine\n", stderr);
  std::terminate();
}

std::coroutine_handle<> Routine::await_suspend(
    std::coroutine_handle<promise_type> caller) noexcept {
  promise_type& child = handle_.promise();
  child.entry = caller.promise().entry;
  child.continuation = caller;
  // The entry has to follow the innermost coroutine, since that is what the next Resume continues.
  if (child.entry != nullptr) child.entry->current = handle_;
  return handle_;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineEntry* entry = h.promise().entry;
  assert(entry != nullptr && "a routine must be started through Component::StartRoutine");
  entry->wait = std::move(wait);
  entry->wait.frame = Time::FrameCount();
  entry->current = h;
}

namespace {
detail::WaitAwaiter MakeWait(RoutineWait::Kind kind, TimeKind clock = TimeKind::Game,
                             float seconds = 0.0f) {
  detail::WaitAwaiter awaiter;
  awaiter.wait.kind = kind;
  awaiter.wait.clock = clock;
  // The deadline counts from the creation of the awaiter: at time 10, 2.5 seconds gives 12.5.
  awaiter.wait.until = Now(clock) + static_cast<double>(seconds);
  return awaiter;
}
}  // namespace

detail::WaitAwaiter WaitForSeconds(float seconds) {
  return MakeWait(RoutineWait::Kind::Seconds, TimeKind::Game, seconds);
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return MakeWait(RoutineWait::Kind::Seconds, TimeKind::Real, seconds);
}
detail::WaitAwaiter NextFrame() {
  return MakeWait(RoutineWait::Kind::NextFrame);
}
detail::WaitAwaiter WaitForEndOfFrame() {
  return MakeWait(RoutineWait::Kind::EndOfFrame);
}
detail::WaitAwaiter WaitForFixedUpdate() {
  return MakeWait(RoutineWait::Kind::FixedStep);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  detail::WaitAwaiter awaiter = MakeWait(RoutineWait::Kind::Until);
  awaiter.wait.predicate = std::move(predicate);
  return awaiter;
}
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  detail::WaitAwaiter awaiter = MakeWait(RoutineWait::Kind::While);
  awaiter.wait.predicate = std::move(predicate);
  return awaiter;
}

Scheduler* Scheduler::Current() {
  return gCurrent;
}
void Scheduler::SetCurrent(Scheduler* scheduler) {
  gCurrent = scheduler;
}

Scheduler::~Scheduler() {
  Clear();
}

RoutineEntry& Scheduler::NewEntry(Component* owner) {
  std::unique_ptr<RoutineEntry> entry;
  if (spare_.empty()) {
    entry = std::make_unique<RoutineEntry>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
  }
  entry->id = RoutineId{nextId_++};
  entry->owner = owner;
  RoutineEntry& ref = *entry;
  ++live_;
  // Ids only grow and are appended together with their entry, which keeps ids_ sorted for the
  // binary search in Find.
  ids_.push_back(ref.id.value);
  entries_.push_back(std::move(entry));
  if (owner != nullptr) owner->routines_.push_back(ref.id);
  return ref;
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  RoutineEntry& entry = NewEntry(owner);
  entry.root = routine.Release();
  // Set before the first resume, because awaiting reads the entry from the promise.
  entry.root.promise().entry = &entry;
  entry.current = entry.root;
  const RoutineId id = entry.id;
  Resume(entry);  // runs up to the first wait, as a started routine does
  return id;
}

RoutineId Scheduler::Delay(Component* owner, float delay, std::function<void()> fn, TimeKind kind,
                           float interval) {
  RoutineEntry& entry = NewEntry(owner);
  entry.callback = std::move(fn);
  entry.interval = interval;
  entry.wait.kind = RoutineWait::Kind::Seconds;
  entry.wait.clock = kind;
  entry.wait.until = Now(kind) + static_cast<double>(delay);
  entry.wait.frame = Time::FrameCount();
  return entry.id;
}

void Scheduler::Resume(RoutineEntry& entry) {
  // While set, Kill only marks and unlinks the entry, so code that stops its own routine is not
  // destroyed under itself.
  entry.running = true;
  if (entry.root) {
    // Drops the previous wait and whatever its predicate captured.
    entry.wait = RoutineWait{};
    entry.current.resume();
    entry.running = false;
    if (!entry.dead && entry.root.done()) Kill(entry);
  } else {
    entry.callback();
    entry.running = false;
    if (!entry.dead) {
      if (entry.interval >= 0.0f) {
        // Counts from the actual call, so lateness is not caught up: with an interval of 0.5, a
        // call due at 10.0 but made at 10.1 is next due at 10.6.
        entry.wait.until = Now(entry.wait.clock) + static_cast<double>(entry.interval);
        entry.wait.frame = Time::FrameCount();
      } else {
        Kill(entry);
      }
    }
  }
  if (entry.dead) {
    // Killed while running: release what Kill could not.
    if (entry.root) {
      entry.root.destroy();
      entry.root = {};
    }
    entry.callback = nullptr;
  }
}

void Scheduler::Kill(RoutineEntry& entry) {
  if (entry.dead) return;
  entry.dead = true;
  needsSweep_ = true;
  --live_;
  if (entry.owner != nullptr) {
    // Unlinking from the owner is also what lets the loop in StopOwnedBy finish.
    auto& owned = entry.owner->routines_;
    auto it = std::find(owned.begin(), owned.end(), entry.id);
    if (it != owned.end()) owned.erase(it);
    entry.owner = nullptr;
  }
  if (!entry.running) {
    if (entry.root) {
      Routine::Handle root = std::exchange(entry.root, {});
      root.destroy();  // may run destructors that stop other routines: entry is already dead
    }
    entry.callback = nullptr;
  }
}

RoutineEntry* Scheduler::Find(RoutineId id) const {
  const auto it = std::lower_bound(ids_.begin(), ids_.end(), id.value);
  if (it == ids_.end() || *it != id.value) return nullptr;
  RoutineEntry* entry = entries_[static_cast<std::size_t>(it - ids_.begin())].get();
  // A dead entry stays listed until a sweep but already counts as stopped.
  return entry->dead ? nullptr : entry;
}

void Scheduler::Stop(RoutineId id) {
  if (RoutineEntry* entry = Find(id)) Kill(*entry);
}

void Scheduler::StopOwnedBy(Component& owner) {
  while (!owner.routines_.empty()) Stop(owner.routines_.back());
}

bool Scheduler::IsRunning(RoutineId id) const {
  return Find(id) != nullptr;
}

void Scheduler::RunDue(bool (*due)(const RoutineEntry&)) {
  // Entries added during the pass wait for a later one. Indexing is needed because resumed code
  // can grow the vector; the entries are held by pointer, so the reference below stays valid.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = *entries_[i];
    if (!entry.dead && !entry.running && due(entry)) Resume(entry);
  }
  Sweep();
}

void Scheduler::Tick() {
  RunDue(&DueInTick);
}
void Scheduler::AfterFixedStep() {
  RunDue(&DueAfterFixedStep);
}
void Scheduler::EndOfFrame() {
  RunDue(&DueAtEndOfFrame);
}

void Scheduler::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  // Closes the gaps in order, so ids_ stays sorted and parallel to entries_: 4, 5, 6 with 5 dead
  // becomes 4, 6.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::unique_ptr<RoutineEntry>& e = entries_[i];
    if (e->dead && !e->running) {
      *e = RoutineEntry{};  // drops what a wait's predicate or a callback captured
      // Reuse saves an allocation in NewEntry, which assigns a fresh id.
      spare_.push_back(std::move(e));
    } else {
      if (keep != i) {
        entries_[keep] = std::move(e);
        ids_[keep] = ids_[i];
      }
      ++keep;
    }
  }
  entries_.resize(keep);
  ids_.resize(keep);
}

void Scheduler::Clear() {
  // Killing first removes the ids from the lists of owners that are still alive.
  for (auto& entry : entries_) Kill(*entry);
  entries_.clear();
  ids_.clear();
  spare_.clear();
  live_ = 0;
}

}  // namespace engine
