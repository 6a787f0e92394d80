#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/http/HttpClient.hpp"

namespace testing_support {

// A host that takes every request and never answers on its own: Send stays blocked until the
// client is told to cancel (answered as a connection error), or, should the cancel never come,
// until a bound far past any shutdown (answered 200). Thread-safe.
class SilentHttpClient final : public platform::HttpClient {
 public:
  platform::HttpResponse Send(const platform::HttpRequest&) override {
    std::unique_lock lock(mutex_);
    ++sent_;
    arrived_.notify_all();
    const bool cancelled = wake_.wait_for(lock, std::chrono::seconds(60), [&] { return cancel_; });
    releasedByCancel_ = releasedByCancel_ || cancelled;
    return cancelled ? platform::HttpResponse::ConnectionFailed("cancelled") : Ok();
  }
  void CancelPending() override {
    {
      std::lock_guard lock(mutex_);
      cancel_ = true;
    }
    wake_.notify_all();
  }
  void WaitForARequest() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [&] { return sent_ > 0; });
  }
  bool ReleasedByCancel() {
    std::lock_guard lock(mutex_);
    return releasedByCancel_;
  }

 private:
  static platform::HttpResponse Ok() {
    platform::HttpResponse response;
    response.status = 200;
    response.result = platform::HttpResult::Success;
    return response;
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable arrived_;
  int sent_ = 0;
  bool cancel_ = false;
  bool releasedByCancel_ = false;
};

}  // namespace testing_support
