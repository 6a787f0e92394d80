#pragma once

#include "platform/http/HttpClient.hpp"

namespace platform {

// A device with no network: every request ends at once as a connection error.
class OfflineHttpClient final : public HttpClient {
 public:
  HttpResponse Send(const HttpRequest& request) override;
  bool AnswersAtOnce() const override { return true; }
};

}  // namespace platform
