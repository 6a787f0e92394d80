#pragma once

#include <string>

#include "platform/http/HttpClient.hpp"

namespace platform {

// Plain HTTP to a services host at `baseUrl` ("http://127.0.0.1:8085"), one connection per
// request. An address that cannot be read is reported by every Send as a connection error.
class HttplibHttpClient final : public HttpClient {
 public:
  explicit HttplibHttpClient(std::string baseUrl);

  HttpResponse Send(const HttpRequest& request) override;
  const std::string& BaseUrl() const { return baseUrl_; }

 private:
  std::string baseUrl_;
};

}  // namespace platform
