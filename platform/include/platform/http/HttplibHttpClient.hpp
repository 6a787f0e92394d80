#pragma once

#include <mutex>
#include <set>
#include <string>

#include "platform/http/HttpClient.hpp"

namespace httplib {
class Client;
}

namespace platform {

// Plain HTTP to a services host at `baseUrl` ("http://127.0.0.1:8085"), one connection per
// request. An address that cannot be read is reported by every Send as a connection error.
class HttplibHttpClient final : public HttpClient {
 public:
  explicit HttplibHttpClient(std::string baseUrl);

  HttpResponse Send(const HttpRequest& request) override;
  // Shuts the sockets of the requests under way; one still connecting ends at its time-out.
  void CancelPending() override;
  const std::string& BaseUrl() const { return baseUrl_; }

 private:
  std::string baseUrl_;
  std::mutex mutex_;
  std::set<httplib::Client*> underWay_;  // the connections of the Sends running now
};

}  // namespace platform
