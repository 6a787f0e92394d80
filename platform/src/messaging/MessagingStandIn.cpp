/*
 * Produces a random device token of 64 hex digits and announces it once.
 */
#include "platform/messaging/MessagingStandIn.hpp"

#include <random>

namespace platform {

void MessagingStandIn::Start() {
  if (started_) return;
  // Set before the event is raised, so a handler that calls Start again returns at once.
  started_ = true;
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token(64, '0');
  for (char& c : token) c = kHex[device() % 16];
  TokenReceived.Invoke(token);
}

}  // namespace platform
