#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// How a request ended, as an engine web request reports it: only a request that reached no
// answer is a ConnectionError; any answer with an error status is a ProtocolError.
enum class HttpResult { Success, ConnectionError, ProtocolError, DataProcessingError };

struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  int status = 0;  // 0 when no answer came
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  std::string error{};  // why a ConnectionError happened, for the log

  // The value of the response header `name` (letter case ignored), or the empty text.
  std::string Header(std::string_view name) const;

  static HttpResponse ConnectionFailed(std::string why);
  // Success for 1xx-3xx (a 304 included), ProtocolError otherwise.
  static HttpResult ResultOfStatus(int status);
};

}  // namespace platform
