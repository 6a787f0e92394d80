#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP request to the services host. `path` is relative to the client's base address
// ("/ping", "/collect/firebase"). `timeoutSeconds` bounds connecting and every read, so a host
// that stops answering ends the request as a connection error instead of holding its thread.
struct HttpRequest {
  enum class Method { Get, Post };

  Method method = Method::Get;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  std::string contentType{};
  double timeoutSeconds = 10.0;
};

}  // namespace platform
