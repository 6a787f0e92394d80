#include "platform/analytics/AnalyticsUploader.hpp"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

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
  thread_.join();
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
  for (std::string_view service : kServices) {
    const auto rows = outbox_.Peek(service, options_.batchSize);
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
    if (response.status != 200) {
      ++failures_;
      return false;
    }
    outbox_.Remove(service, rows.back().id);
    ++delivered_;
    sentSomething = true;
  }
  return true;
}

void AnalyticsUploader::Run() {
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
    if (Pass(sent)) {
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
