/*
 * Answers requests in process without a network: GET /ping gets 204 with the current time in a
 * Date header, and any other path or a POST gets 404.
 */
#include "platform/http/LoopbackHttpClient.hpp"

#include <chrono>

#include "platform/http/HttpDate.hpp"

namespace platform {

HttpResponse LoopbackHttpClient::Send(const HttpRequest& request) {
  HttpResponse response;
  if (request.method == HttpRequest::Method::Post || request.path != "/ping") {
    response.status = 404;
  } else {
    response.status = 204;
    response.headers.emplace_back("Date", HttpDate::Format(std::chrono::floor<std::chrono::seconds>(
                                              std::chrono::system_clock::now())));
  }
  response.result = HttpResponse::ResultOfStatus(response.status);
  return response;
}

}  // namespace platform
