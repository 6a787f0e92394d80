#pragma once

#include "platform/review/InAppReview.hpp"

namespace platform {

// The in-app review as it behaves here: each completion is posted to the engine's main-thread
// queue, so it arrives on a later frame; the scripted codes decide how each step ends (a launch
// with a token the stand-in never issued fails with InternalError). Counts what it was asked.
class StandInReview final : public InAppReview {
 public:
  ReviewErrorCode requestResult = ReviewErrorCode::NoError;
  ReviewErrorCode launchResult = ReviewErrorCode::NoError;

  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  int Requests() const { return requests_; }
  int Launches() const { return launches_; }

 private:
  int requests_ = 0;
  int launches_ = 0;
  std::uint64_t issued_ = 0;
};

}  // namespace platform
