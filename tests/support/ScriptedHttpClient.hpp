#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.hpp"
#include "platform/http/HttpDate.hpp"

namespace testing_support {

// A services host played in-process by the test: each request is answered by the route given for
// its path, or 404 (/ping answers 204 with a Date). SetOffline turns every request into a
// connection error. Records every request. Answers at once on the caller's thread, unless made
// `threaded`: then the dispatcher's threads call it, and a held path blocks its requests until
// Release (never Hold an at-once client: it would block the main thread). Thread-safe.
class ScriptedHttpClient final : public platform::HttpClient {
 public:
  using Route = std::function<platform::HttpResponse(const platform::HttpRequest&)>;

  explicit ScriptedHttpClient(bool threaded = false) : threaded_(threaded) {
    On("/ping",
       [](const platform::HttpRequest&) { return Status(204, "Sun, 06 Nov 1994 08:49:37 GMT"); });
  }
  ~ScriptedHttpClient() override { Release(); }

  static platform::HttpResponse Status(int status, std::string date = {}) {
    platform::HttpResponse response;
    response.status = status;
    response.result = platform::HttpResponse::ResultOfStatus(status);
    if (!date.empty()) response.headers.emplace_back("Date", std::move(date));
    return response;
  }
  static platform::HttpResponse Json(std::string body) {
    platform::HttpResponse response = Status(200);
    response.body = std::move(body);
    return response;
  }

  void On(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    for (auto& entry : routes_) {
      if (entry.first == path) {
        entry.second = std::move(route);
        return;
      }
    }
    routes_.emplace_back(path, std::move(route));
  }
  void SetOffline(bool offline) {
    std::lock_guard lock(mutex_);
    offline_ = offline;
  }
  void Hold(std::string path) {
    std::lock_guard lock(mutex_);
    held_ = std::move(path);
    released_ = false;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
  }
  int Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& request : requests_) n += request.path == path ? 1 : 0;
    return n;
  }
  std::vector<platform::HttpRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  platform::HttpResponse Send(const platform::HttpRequest& request) override {
    std::unique_lock lock(mutex_);
    requests_.push_back(request);
    if (!held_.empty() && request.path == held_) {
      wake_.wait(lock, [this] { return released_; });
    }
    if (offline_) return platform::HttpResponse::ConnectionFailed("offline");
    for (const auto& [path, route] : routes_) {
      if (path == request.path) return route(request);
    }
    return Status(404);
  }
  bool AnswersAtOnce() const override { return !threaded_; }

 private:
  const bool threaded_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::pair<std::string, ScriptedHttpClient::Route>> routes_;
  std::vector<platform::HttpRequest> requests_;
  std::string held_;
  bool released_ = true;
  bool offline_ = false;
};

}  // namespace testing_support
