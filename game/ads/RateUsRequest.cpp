/*
 * Schedules the in-app review after a level start and runs its two steps, request and launch. The
 * service sits in one shared slot, while the pending delay belongs to each component.
 */
#include "ads/RateUsRequest.hpp"

#include <string>

#include "core/flow/GameManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "platform/review/StandInReview.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

std::shared_ptr<platform::InAppReview>& ReviewSlot() {
  static std::shared_ptr<platform::InAppReview> review;
  return review;
}

}  // namespace

void RateUsRequest::SetReview(std::shared_ptr<platform::InAppReview> review) {
  ReviewSlot() = std::move(review);
}

platform::InAppReview& RateUsRequest::Review() {
  // Created on first use, and again if a null service was installed, so the reference returned is
  // valid.
  if (!ReviewSlot()) ReviewSlot() = std::make_shared<platform::StandInReview>();
  return *ReviewSlot();
}

void RateUsRequest::Start() {
  if (GameManager* game = GameManager::Instance()) {
    gameManager_ = game;
    game->GameStart.Add(this, &RateUsRequest::OnGameStart);
  }
}

void RateUsRequest::OnDestroy() {
  if (GameManager* game = gameManager_.Get())
    game->GameStart.Remove(this, &RateUsRequest::OnGameStart);
}

void RateUsRequest::OnGameStart() {
  // The stored flag blocks later runs, Pending() blocks a second delay in this one.
  if (PrefManager::IsRateUsRequested() || Pending()) return;
  const auto delay = static_cast<float>(RemoteManager::Instance().RateUsRequestDelay());
  pending_ = Invoke(
      delay,
      [this] {
        pending_ = {};
        PrefManager::SetRateUsRequested(true);
        AndroidRequestRate();
      },
      engine::TimeKind::Real);
}

void RateUsRequest::AndroidRequestRate() {
  // Called only to fill the slot, so that the copy taken next is not null.
  Review();
  std::shared_ptr<platform::InAppReview> review = ReviewSlot();
  // The captured pointer keeps this service alive until the answer arrives, even if SetReview()
  // replaces it meanwhile.
  review->RequestReviewFlow([review](platform::ReviewErrorCode code, platform::ReviewInfo info) {
    if (code != platform::ReviewErrorCode::NoError) {
      engine::Console::Log("Rate Error 0 : " + std::string(platform::ReviewErrorName(code)));
      return;
    }
    review->LaunchReviewFlow(info, [](platform::ReviewErrorCode launched) {
      if (launched != platform::ReviewErrorCode::NoError) {
        engine::Console::Log("Rate Error 1 : " + std::string(platform::ReviewErrorName(launched)));
      }
    });
  });
}
