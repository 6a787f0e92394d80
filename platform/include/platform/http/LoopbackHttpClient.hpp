#pragma once

#include "platform/http/HttpClient.hpp"

namespace platform {

// Services with no host behind them, answered in-process: the connectivity page GET /ping is an
// empty 204 carrying the current Date (so the device counts as online); everything else is a
// 404 (no remote values, no analytics taken). What a run
// gets when nobody configured a services host (tools, tests about the game alone).
class LoopbackHttpClient final : public HttpClient {
 public:
  HttpResponse Send(const HttpRequest& request) override;
  bool AnswersAtOnce() const override { return true; }
};

}  // namespace platform
