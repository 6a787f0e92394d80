#pragma once

#include <string>

#include "engine/core/Event.hpp"

namespace platform {

// A push message as the messaging SDK hands it over.
struct MessagingMessage {
  std::string from;
  std::string body{};
};

// Cloud messaging: the device's registration token and incoming messages, both raised on the main
// thread. The token is a credential of the device: log that it came, never the token itself.
class MessagingSdk {
 public:
  virtual ~MessagingSdk() = default;

  engine::Event<void(const std::string& token)> TokenReceived;
  engine::Event<void(const MessagingMessage& message)> MessageReceived;
};

}  // namespace platform
