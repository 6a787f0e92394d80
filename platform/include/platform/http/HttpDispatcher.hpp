#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/HttpClient.hpp"

namespace platform {

// Runs requests off the main thread and hands each answer to the main thread through the
// engine's MainThreadQueue, where the completion runs during the next frame's drain.
//
// Completions never run after the dispatcher is gone: it must be created and destroyed on the
// main thread, and an answer posted before its destruction is dropped. Requests still queued at
// destruction are dropped; running ones are cancelled through the client (HttpClient::
// CancelPending), so the destruction does not wait out their time-outs.
class HttpDispatcher {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  explicit HttpDispatcher(std::shared_ptr<HttpClient> client, std::size_t threads = 3);
  ~HttpDispatcher();
  HttpDispatcher(const HttpDispatcher&) = delete;
  HttpDispatcher& operator=(const HttpDispatcher&) = delete;

  // Main thread. `done` (may be empty) runs on the main thread with the answer.
  void Send(HttpRequest request, Completion done);

  // Blocks until no request is queued or running, or `limit` has passed; true when idle. Headless
  // runs call it before each frame, so that answers arrive in the same frame of the virtual clock
  // however long the network took, which keeps those runs reproducible.
  bool WaitForIdle(std::chrono::milliseconds limit);

  HttpClient& Client() { return *client_; }
  const std::shared_ptr<HttpClient>& SharedClient() const { return client_; }

 private:
  struct Job {
    HttpRequest request;
    Completion done;
  };
  void Work();
  void Deliver(HttpResponse response, Completion done);

  std::shared_ptr<HttpClient> client_;
  std::shared_ptr<bool> alive_;  // read and cleared on the main thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace platform
