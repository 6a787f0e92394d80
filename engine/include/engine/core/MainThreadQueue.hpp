#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work finished on another thread back to the main thread.
//
// Post may be called from any thread; Drain runs on the main thread at one fixed point of the
// frame and executes, in posting order, the tasks posted before it started. A task posted while
// Drain runs (by a task or by another thread) waits for the next Drain. A task that throws is
// logged and the remaining tasks still run. Tasks still queued when the queue is destroyed are
// dropped without running.
class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // An empty task is ignored.
  void Post(Task task);
  // Returns the number of tasks run.
  std::size_t Drain();
  std::size_t Pending() const;

  // The queue the engine loop drains every frame.
  static MainThreadQueue& Shared();

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
};

}  // namespace engine
