#pragma once

#include "platform/http/HttpRequest.hpp"
#include "platform/http/HttpResponse.hpp"

namespace platform {

// The transport the SDK stand-ins talk through. Send blocks until the request has ended and may
// be called from any thread at once (every implementation is thread-safe). The game never calls
// it directly: HttpDispatcher runs it off the main thread and posts the answer back.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  virtual HttpResponse Send(const HttpRequest& request) = 0;
  // True for in-process stand-ins whose Send returns at once without touching the network: the
  // dispatcher then calls them on the caller's thread, which keeps headless runs deterministic.
  virtual bool AnswersAtOnce() const { return false; }
  // Any thread: the requests under way end now, each answering a connection error, so whoever
  // shuts down does not wait out their time-outs. Requests sent afterwards go as usual.
  virtual void CancelPending() {}
};

}  // namespace platform
