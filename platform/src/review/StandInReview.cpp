#include "platform/review/StandInReview.hpp"

#include <utility>

#include "engine/core/MainThreadQueue.hpp"

namespace platform {

std::string_view ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
      return "PlayStoreNotFound";
    case ReviewErrorCode::NetworkError:
      return "NetworkError";
    case ReviewErrorCode::InternalError:
      return "InternalError";
    case ReviewErrorCode::QuotaExceeded:
      return "QuotaExceeded";
  }
  return "Unknown";
}

void StandInReview::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
  ++requests_;
  const ReviewErrorCode code = requestResult;
  ReviewInfo info;
  if (code == ReviewErrorCode::NoError) info.token = ++issued_;
  engine::MainThreadQueue::Shared().Post([done = std::move(done), code, info] {
    if (done) done(code, info);
  });
}

void StandInReview::LaunchReviewFlow(const ReviewInfo& info,
                                     std::function<void(ReviewErrorCode)> done) {
  ++launches_;
  ReviewErrorCode code = launchResult;
  if (info.token == 0 || info.token > issued_) code = ReviewErrorCode::InternalError;
  engine::MainThreadQueue::Shared().Post([done = std::move(done), code] {
    if (done) done(code);
  });
}

}  // namespace platform
