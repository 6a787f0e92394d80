#pragma once

#include "platform/messaging/MessagingSdk.hpp"

namespace platform {

// The host sends no messages; the stand-in hands out one registration token when asked to start.
class MessagingStandIn final : public MessagingSdk {
 public:
  // Raises TokenReceived once with a fresh random token (later calls do nothing).
  void Start();

 private:
  bool started_ = false;
};

}  // namespace platform
