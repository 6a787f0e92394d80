/*
 * Collects tasks under a mutex from whichever thread posts them and runs them in posting order
 * when Drain is called; a task that throws is reported and the rest still run.
 */
#include "engine/core/MainThreadQueue.hpp"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Console.hpp"

namespace engine {

void MainThreadQueue::Post(Task task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the queue, so a task posted by a running task waits for the next Drain.
    batch.swap(tasks_);
  }
  for (Task& task : batch) {
    try {
      task();
    } catch (const std::exception& error) {
      Console::Error(std::string("MainThreadQueue: a posted task failed: ") + error.what());
    } catch (...) {
      Console::Error("MainThreadQueue: a posted task failed with an unknown exception");
    }
  }
  return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

MainThreadQueue& MainThreadQueue::Shared() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace engine
