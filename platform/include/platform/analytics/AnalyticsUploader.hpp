#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace platform {

class AnalyticsOutbox;
class HttpClient;

// Empties the outbox into the services host on a thread of its own: for each service in turn, the
// oldest rows as one batch {"events": [...]} to POST /collect/<service>; the rows are removed only
// when the host answered 200. A batch the host finds too large (413) goes again in smaller
// parts; one it finds malformed (400) goes again one event at a time, and an event refused on its
// own is dropped (logged, counted in Rejected()), since no retry can deliver it. Any other outcome
// (no answer, a server fault) keeps the rows and backs off (doubling from
// `minBackoffSeconds` to `maxBackoffSeconds`) before the next try; a success resets the back-off.
//
// Without consent (SetEnabled(false)) nothing is sent. The outbox and the client must outlive the
// uploader; the destructor stops the thread at once: no new batch starts, and a request under way
// is cancelled through the client (HttpClient::CancelPending) rather than waited out, its rows
// staying in the outbox for the next run.
class AnalyticsUploader {
 public:
  struct Options {
    std::size_t batchSize = 200;
    double minBackoffSeconds = 0.5;
    double maxBackoffSeconds = 30.0;
    double idleSeconds = 1.0;  // looks again this often when nothing woke it
    double requestTimeoutSeconds = 10.0;
  };

  static constexpr std::array<std::string_view, 4> kServices{"facebook", "firebase", "adjust",
                                                             "gameanalytics"};

  AnalyticsUploader(AnalyticsOutbox& outbox, std::shared_ptr<HttpClient> client, Options options);
  AnalyticsUploader(AnalyticsOutbox& outbox, std::shared_ptr<HttpClient> client)
      : AnalyticsUploader(outbox, std::move(client), Options{}) {}
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Any thread: look at the outbox now (an event was enqueued).
  void Wake();
  void SetEnabled(bool enabled);

  // Batches the host acknowledged, and tries that failed, since the start.
  std::uint64_t Delivered() const { return delivered_; }
  std::uint64_t Failures() const { return failures_; }
  std::uint64_t Rejected() const { return rejected_; }

 private:
  void Run();
  bool Stopping();
  // One pass over the services: false when a send failed.
  bool Pass(bool& sentSomething);

  AnalyticsOutbox& outbox_;
  std::shared_ptr<HttpClient> client_;
  Options options_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool woken_ = false;
  bool stopping_ = false;
  bool ended_ = false;  // Run has returned
  std::condition_variable endedSignal_;
  std::atomic<bool> enabled_{true};
  std::atomic<std::uint64_t> delivered_{0};
  std::atomic<std::uint64_t> failures_{0};
  std::atomic<std::uint64_t> rejected_{0};
  std::array<std::size_t, kServices.size()> limits_{};  // batch size per service, uploader thread
  std::thread thread_;
};

}  // namespace platform
