#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

// Outcome codes of the store's in-app review operations.
enum class ReviewErrorCode : std::uint8_t {
  NoError,
  PlayStoreNotFound,
  NetworkError,
  InternalError,
  QuotaExceeded,
};

std::string_view ReviewErrorName(ReviewErrorCode code);

// What a successful flow request hands to the launch.
struct ReviewInfo {
  std::uint64_t token = 0;
};

// The store's in-app review: request a flow, then launch it with what the request gave. Both are
// asynchronous; their completions arrive on the main thread, later than the call. Whether the
// player rated is never told.
class InAppReview {
 public:
  virtual ~InAppReview() = default;
  virtual void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info,
                                std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace platform
