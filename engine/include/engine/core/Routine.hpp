#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/BlockRecycler.hpp"

namespace engine {

class Scheduler;
struct RoutineEntry;

// Which clock a wait or a timer runs on: game time stops at time scale 0, real time does not.
// In headless runs both advance with the virtual clock.
enum class TimeKind : std::uint8_t { Game, Real };

// Identifies a started routine or delayed call; stays valid (and harmlessly stale) after the
// routine ends. 0 is "none".
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

// What a suspended routine is waiting for. Filled by the awaitables below.
struct RoutineWait {
  enum class Kind : std::uint8_t { None, NextFrame, Seconds, Until, While, EndOfFrame, FixedStep };
  Kind kind = Kind::None;
  TimeKind clock = TimeKind::Game;
  double until = 0.0;               // clock value to reach (Seconds)
  std::uint64_t frame = 0;          // frame in which the wait began
  std::function<bool()> predicate;  // Until / While
};

// A timed routine: a C++20 coroutine that reads like a script
//   Routine Fire() { while (true) { co_await WaitForSeconds(rate); Shoot(); } }
// started with Component::StartRoutine. A routine may co_await another Routine, which runs
// at once and resumes its caller when it finishes. Routines are move-only; a Routine that was
// never started or awaited destroys its frame unrun.
class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;         // the scheduler entry this frame runs under
    std::coroutine_handle<> continuation;  // the awaiting routine, when nested

    // Frames come from recycled blocks: routines are started and end all the time (a flash per
    // hit), and a finished frame's memory serves the next one.
    static void* operator new(std::size_t size) { return BlockRecycler::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      BlockRecycler::Release(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another one runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept;
  void await_resume() noexcept {}

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Records a wait on the routine's entry and suspends.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on a later frame once `seconds` of game time have passed (frozen at time scale 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes once `seconds` of real (unscaled) time have passed.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the routine phase of the next frame.
detail::WaitAwaiter NextFrame();
// Resumes at the end of the current frame, after rendering.
detail::WaitAwaiter WaitForEndOfFrame();
// Resumes after the next physics step (not before the next frame's steps if none is left).
detail::WaitAwaiter WaitForFixedUpdate();
// Resumes on the first routine phase (from the next frame on) in which the predicate holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace engine
