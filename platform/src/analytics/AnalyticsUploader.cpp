#include "platform/analytics/AnalyticsUploader.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "engine/core/Console.hpp"
#include "platform/analytics/AnalyticsOutbox.hpp"
#include "platform/http/HttpClient.hpp"

namespace platform {

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, std::shared_ptr<HttpClient> client,
                                     Options options)
    : outbox_(outbox), client_(std::move(client)), options_(options) {
  thread_ = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A cancel can land just before the thread enters its request; it is repeated until the
  // thread has seen the stop.
  std::unique_lock lock(mutex_);
  while (!endedSignal_.wait_for(lock, std::chrono::milliseconds(20), [this] { return ended_; })) {
    lock.unlock();
    client_->CancelPending();
    lock.lock();
  }
  lock.unlock();
  thread_.join();
}

bool AnalyticsUploader::Stopping() {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void AnalyticsUploader::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

void AnalyticsUploader::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) Wake();
}

bool AnalyticsUploader::Pass(bool& sentSomething) {
  for (std::size_t k = 0; k < kServices.size(); ++k) {
    if (Stopping()) return true;
    const std::string_view service = kServices[k];
    std::size_t& limit = limits_[k];
    if (limit == 0) limit = options_.batchSize;
    const auto rows = outbox_.Peek(service, limit);
    if (rows.empty()) continue;
    // The payloads are JSON already: the batch is assembled as text, not parsed again.
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0) body += ',';
      body += rows[i].payload;
    }
    body += "]}";
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.path = "/collect/" + std::string(service);
    request.body = std::move(body);
    request.contentType = "application/json";
    request.timeoutSeconds = options_.requestTimeoutSeconds;
    const HttpResponse response = client_->Send(request);
    if (response.status == 200) {
      outbox_.Remove(service, rows.back().id);
      ++delivered_;
      sentSomething = true;
      limit = options_.batchSize;
      continue;
    }
    // The host stores nothing of a batch it refuses. Too large: send smaller batches. Malformed:
    // find the event at fault by sending one at a time; one the host refuses on its own can never
    // be delivered and is dropped, so it does not hold back every event behind it.
    if ((response.status == 413 || response.status == 400) && rows.size() > 1) {
      limit = response.status == 413 ? std::max<std::size_t>(1, rows.size() / 2) : 1;
      sentSomething = true;
      continue;
    }
    if (response.status == 400 || response.status == 413) {
      engine::Console::Error("Analytics: the host refused a " + std::string(service) +
                             " event; it is dropped");
      outbox_.Remove(service, rows.back().id);
      ++rejected_;
      sentSomething = true;
      continue;
    }
    ++failures_;
    return false;
  }
  return true;
}

void AnalyticsUploader::Run() {
  struct End {
    AnalyticsUploader& uploader;
    ~End() {
      {
        std::lock_guard lock(uploader.mutex_);
        uploader.ended_ = true;
      }
      uploader.endedSignal_.notify_all();
    }
  } end{*this};
  double backoff = 0.0;
  while (true) {
    {
      std::unique_lock lock(mutex_);
      const double wait = backoff > 0.0 ? backoff : options_.idleSeconds;
      // A wake-up does not cut a back-off short: a host that is down is not asked again sooner
      // because the game keeps logging.
      wake_.wait_for(lock, std::chrono::duration<double>(wait),
                     [&] { return stopping_ || (woken_ && backoff == 0.0); });
      if (stopping_) return;
      woken_ = false;
    }
    if (!enabled_ || outbox_.Count() == 0) {
      backoff = 0.0;
      continue;
    }
    bool sent = false;
    const bool passed = Pass(sent);
    if (sent) outbox_.Checkpoint();
    if (passed) {
      backoff = 0.0;
      // More may be waiting than one batch per service held: go again at once.
      if (sent) {
        std::lock_guard lock(mutex_);
        woken_ = true;
      }
    } else {
      backoff = backoff == 0.0 ? options_.minBackoffSeconds
                               : std::min(backoff * 2.0, options_.maxBackoffSeconds);
    }
  }
}

}  // namespace platform
