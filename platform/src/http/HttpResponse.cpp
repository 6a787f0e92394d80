/*
 * Gives HTTP responses their header lookup, their failure form and the mapping from status to
 * result.
 */
#include "platform/http/HttpResponse.hpp"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// The casts matter: tolower on a negative char is undefined.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Returns the first match; a missing header and an empty one look the same.
std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return {};
}

HttpResponse HttpResponse::ConnectionFailed(std::string why) {
  HttpResponse response;
  response.result = HttpResult::ConnectionError;
  response.error = std::move(why);
  return response;
}

HttpResult HttpResponse::ResultOfStatus(int status) {
  // Redirects and 304 count as success; 404, 500 or a status of 0 do not.
  return status >= 100 && status < 400 ? HttpResult::Success : HttpResult::ProtocolError;
}

}  // namespace platform
