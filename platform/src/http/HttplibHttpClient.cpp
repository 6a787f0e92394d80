/*
 * Sends each request through an httplib client of its own, so several threads can call Send at
 * once. The clients under way are listed in a set guarded by the mutex, through which
 * CancelPending reaches them from another thread.
 */
#include "platform/http/HttplibHttpClient.hpp"

#include <httplib.h>

#include <chrono>
#include <utility>

namespace platform {

HttplibHttpClient::HttplibHttpClient(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

HttpResponse HttplibHttpClient::Send(const HttpRequest& request) {
  httplib::Client client(baseUrl_);
  if (!client.is_valid()) return HttpResponse::ConnectionFailed("invalid address " + baseUrl_);
  // Zero or a negative timeout means 10 seconds. The limit applies to connecting, reading and
  // writing separately, so a whole request can take longer.
  const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(request.timeoutSeconds > 0.0 ? request.timeoutSeconds : 10.0));
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  client.set_write_timeout(timeout);
  client.set_keep_alive(false);
  {
    std::lock_guard lock(mutex_);
    underWay_.insert(&client);
  }
  // Declared after client and therefore destroyed before it, on every return path: the set never
  // keeps a pointer to a dead client.
  struct Leave {
    HttplibHttpClient& owner;
    httplib::Client* client;
    ~Leave() {
      std::lock_guard lock(owner.mutex_);
      owner.underWay_.erase(client);
    }
  } leave{*this, &client};

  httplib::Headers headers;
  for (const auto& [name, value] : request.headers) headers.emplace(name, value);
  httplib::Result result =
      request.method == HttpRequest::Method::Get
          ? client.Get(request.path, headers)
          : client.Post(request.path, headers, request.body,
                        request.contentType.empty() ? "application/json" : request.contentType);
  // Only a missing response ends here; an answer such as 404 or 500 goes on with its status and
  // body.
  if (!result) return HttpResponse::ConnectionFailed(httplib::to_string(result.error()));

  HttpResponse response;
  response.status = result->status;
  response.result = HttpResponse::ResultOfStatus(result->status);
  response.body = std::move(result->body);
  for (const auto& [name, value] : result->headers) response.headers.emplace_back(name, value);
  return response;
}

void HttplibHttpClient::CancelPending() {
  // Holding the lock keeps each client alive during stop(), since Send must take it to unregister
  // before its client is destroyed.
  std::lock_guard lock(mutex_);
  for (httplib::Client* client : underWay_) client->stop();
}

}  // namespace platform
