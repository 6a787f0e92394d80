#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/http/HttplibHttpClient.hpp"

namespace {

using platform::HttplibHttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpResult;

// A host on the loopback whose /slow route answers only when the test lets it (or after a bound
// far past any cancel), so a request to it is under way for as long as the test wants.
class SlowHost {
 public:
  SlowHost() {
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      ++arrived_;
      arrivedSignal_.notify_all();
      answer_.wait_for(lock, std::chrono::seconds(30), [&] { return let_; });
      response.set_content("late", "text/plain");
    });
    server_.Get("/fast", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~SlowHost() {
    Let();
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void WaitForARequest() {
    std::unique_lock lock(mutex_);
    arrivedSignal_.wait(lock, [&] { return arrived_ > 0; });
  }
  void Let() {
    {
      std::lock_guard lock(mutex_);
      let_ = true;
    }
    answer_.notify_all();
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable arrivedSignal_;
  std::condition_variable answer_;
  int arrived_ = 0;
  bool let_ = false;
};

HttpRequest Get(const std::string& path) {
  HttpRequest request;
  request.path = path;
  request.timeoutSeconds = 120.0;  // past the host's own bound: only a cancel ends it sooner
  return request;
}

TEST(HttplibHttpClientTest, CancelEndsTheRequestUnderWayAndLaterRequestsStillGo) {
  SlowHost host;
  HttplibHttpClient client(host.Url());
  HttpResponse slow;
  std::thread waiting([&] { slow = client.Send(Get("/slow")); });
  host.WaitForARequest();
  client.CancelPending();
  waiting.join();
  host.Let();
  EXPECT_EQ(slow.result, HttpResult::ConnectionError);
  EXPECT_EQ(slow.status, 0);

  const HttpResponse next = client.Send(Get("/fast"));
  EXPECT_EQ(next.status, 200);
  EXPECT_EQ(next.body, "ok");
}

}  // namespace
