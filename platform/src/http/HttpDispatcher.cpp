/*
 * Runs HTTP requests on worker threads and hands the responses to the main thread queue. Send
 * queues a job, a worker takes it and blocks in the client, and Deliver posts the completion. A
 * client that answers at once needs no workers and is called directly in Send.
 */
#include "platform/http/HttpDispatcher.hpp"

#include <utility>

#include "engine/core/MainThreadQueue.hpp"

namespace platform {

HttpDispatcher::HttpDispatcher(std::shared_ptr<HttpClient> client, std::size_t threads)
    : client_(std::move(client)), alive_(std::make_shared<bool>(true)) {
  if (client_->AnswersAtOnce()) return;
  for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

HttpDispatcher::~HttpDispatcher() {
  *alive_ = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // A cancel can land just before a worker enters its request; it is repeated until none runs.
  std::unique_lock lock(mutex_);
  // Only running requests matter here, as the queued jobs were cleared above and their completions
  // are never called.
  while (!idle_.wait_for(lock, std::chrono::milliseconds(20), [this] { return running_ == 0; })) {
    lock.unlock();
    client_->CancelPending();
    lock.lock();
  }
  lock.unlock();
  for (std::thread& worker : workers_) worker.join();
}

void HttpDispatcher::Send(HttpRequest request, Completion done) {
  if (client_->AnswersAtOnce()) {
    Deliver(client_->Send(request), std::move(done));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(request), std::move(done)});
  }
  wake_.notify_one();
}

// Idle means the responses have been posted, not that the completions have run; those still wait
// for the main thread queue.
bool HttpDispatcher::WaitForIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && running_ == 0; });
}

void HttpDispatcher::Work() {
  while (true) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted under the same lock as the pop, so WaitForIdle cannot find the job neither queued
      // nor running.
      ++running_;
    }
    Deliver(client_->Send(job.request), std::move(job.done));
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    idle_.notify_all();
  }
}

void HttpDispatcher::Deliver(HttpResponse response, Completion done) {
  if (!done) return;
  // The shared flag outlives the dispatcher, so a completion still queued after its destruction is
  // skipped.
  engine::MainThreadQueue::Shared().Post(
      [alive = alive_, response = std::move(response), done = std::move(done)] {
        if (*alive) done(response);
      });
}

}  // namespace platform
