/*
 * Fails every request at once with a connection error, without touching the network.
 */
#include "platform/http/OfflineHttpClient.hpp"

namespace platform {

HttpResponse OfflineHttpClient::Send(const HttpRequest& /*request*/) {
  return HttpResponse::ConnectionFailed("offline");
}

}  // namespace platform
