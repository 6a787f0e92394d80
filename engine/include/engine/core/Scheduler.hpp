#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Component;

// One started routine or delayed call. Owned by the Scheduler.
struct RoutineEntry {
  RoutineId id;
  Component* owner = nullptr;       // nullptr: owned by nobody, ends only when stopped
  Routine::Handle root;             // the started coroutine (empty for delayed calls)
  std::coroutine_handle<> current;  // innermost suspended frame
  RoutineWait wait;
  std::function<void()> callback;  // delayed calls
  float interval = -1.0f;          // repeating delayed calls
  bool running = false;            // inside a resume; destruction waits for it to return
  bool dead = false;
};

// Runs routines and delayed calls at fixed points of the frame (see World.hpp). Routines are
// resumed in start order. A routine or call whose owner is destroyed or deactivated is stopped
// (World tells the scheduler); a stopped routine's frame is destroyed once it is not running.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineId Start(Component* owner, Routine routine);
  RoutineId Delay(Component* owner, float delay, std::function<void()> fn, TimeKind kind,
                  float interval = -1.0f);
  void Stop(RoutineId id);
  void StopOwnedBy(Component& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const { return live_; }

  // Resumes what is due in the routine phase of the frame.
  void Tick();
  // Resumes what waits for a physics step.
  void AfterFixedStep();
  // Resumes what waits for the end of the frame.
  void EndOfFrame();
  // Stops everything (engine shutdown).
  void Clear();

  // The scheduler the running routines belong to (set by the Engine).
  static Scheduler* Current();
  static void SetCurrent(Scheduler* scheduler);

 private:
  using Predicate = bool (*)(const RoutineEntry&);
  void Resume(RoutineEntry& entry);
  void Kill(RoutineEntry& entry);
  void RunDue(bool (*due)(const RoutineEntry&));
  void Sweep();
  RoutineEntry& NewEntry(Component* owner);
  // The live entry with this id, or nullptr.
  RoutineEntry* Find(RoutineId id) const;

  // In start order, which is id order (ids only grow): lookups are a binary search.
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  // entries_[i]->id, side by side: the search reads one array instead of every entry it probes
  // (a hit flash stops its routine and starts another hundreds of times a frame).
  std::vector<std::uint64_t> ids_;
  // Swept entries, blank, reused by NewEntry: a steady stream of short routines allocates no
  // entries.
  std::vector<std::unique_ptr<RoutineEntry>> spare_;
  std::size_t live_ = 0;
  std::uint64_t nextId_ = 1;
  bool needsSweep_ = false;
};

}  // namespace engine
