#pragma once

#include "platform/http/HttpClient.hpp"

namespace platform {

// Services with no host behind them, answered in-process: every GET is an empty 204 carrying the
// current Date (so the device counts as online) and every POST is refused with 404. What a run
// gets when nobody configured a services host (tools, tests about the game alone).
class LoopbackHttpClient final : public HttpClient {
 public:
  HttpResponse Send(const HttpRequest& request) override;
  bool AnswersAtOnce() const override { return true; }
};

}  // namespace platform
