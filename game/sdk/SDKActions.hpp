#pragma once

#include <string>

#include "engine/core/Event.hpp"

// The boot scene's event hub. Every member is a multicast event any component may add to;
// raising one with no handler does nothing. Process-wide; Clear empties every member (tests that
// run more than one engine in a process). Main thread only.
class SDKActions {
 public:
  SDKActions() = delete;

  // Raised by the logo's closing animation event.
  static inline engine::Event<void()> OnSDKLogoAnimationCompleted;
  // Raised by HalvexCore when the first connectivity check fails.
  static inline engine::Event<void()> OnSDKNetworkConnectionFailed;
  // Raised by SDKNetworkFailedPanel after a successful retry.
  static inline engine::Event<void()> OnSDKNetworkConnectionSuccess;
  // The boot toast's display (SDKToastMessage assigns itself).
  static inline engine::Event<void(const std::string& text)> SDKToastMessage;

  static void Clear() {
    OnSDKLogoAnimationCompleted.Clear();
    OnSDKNetworkConnectionFailed.Clear();
    OnSDKNetworkConnectionSuccess.Clear();
    SDKToastMessage.Clear();
  }
};
