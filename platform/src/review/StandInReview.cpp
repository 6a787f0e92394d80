/*
 * Plays a two-step review flow inside the process: a request hands out a numbered token, and a
 * launch checks that token, then either answers directly or puts up a ReviewCard. Answers to
 * callers go through Post, so they arrive later from the main thread queue and not inside the
 * call. card_ marks the card that is up and keeps a second launch from adding another.
 */
#include "platform/review/StandInReview.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/MainThreadQueue.hpp"
#include "engine/core/World.hpp"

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

StandInReview::StandInReview(Viewer viewer, std::string appName)
    : viewer_(viewer), appName_(std::move(appName)) {}

StandInReview::~StandInReview() {
  // The card's callback holds a raw this, so a card still up is removed here. HasCurrent is tested
  // first because the world may already be gone.
  if (ReviewCard* card = engine::World::HasCurrent() ? card_.Get() : nullptr) {
    card->Detach();
    engine::World::Current().Destroy(card->gameObject());
  }
}

void StandInReview::Post(std::function<void()> call) {
  engine::MainThreadQueue::Shared().Post(
      [alive = std::weak_ptr<int>(alive_), call = std::move(call)] {
        // Once this object is destroyed the queued call is dropped, and its caller gets no answer.
        if (!alive.expired()) call();
      });
}

void StandInReview::RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) {
  ++requests_;
  const ReviewErrorCode code = requestResult;
  ReviewInfo info;
  if (code == ReviewErrorCode::NoError) info.token = ++issued_;
  Post([done = std::move(done), code, info] {
    if (done) done(code, info);
  });
}

void StandInReview::LaunchReviewFlow(const ReviewInfo& info,
                                     std::function<void(ReviewErrorCode)> done) {
  ++launches_;
  ReviewErrorCode code = launchResult;
  // Tokens are not used up by a launch. With issued_ at 2, tokens 1 and 2 pass, while 0 and 3 give
  // InternalError, whatever launchResult says.
  if (info.token == 0 || info.token > issued_) code = ReviewErrorCode::InternalError;
  const bool person = viewer_ == Viewer::Person && engine::World::HasCurrent();
  // With no person to show it to, or a card already up, a valid launch still answers NoError.
  if (code != ReviewErrorCode::NoError || !person || card_.Get() != nullptr) {
    Post([done = std::move(done), code] {
      if (done) done(code);
    });
    return;
  }
  ShowCard(std::move(done));
}

void StandInReview::ShowCard(std::function<void(ReviewErrorCode)> done) {
  engine::World& world = engine::World::Current();
  engine::GameObject& object = world.CreateObject("ReviewCard");
  world.DontDestroyOnLoad(object);
  auto& card = object.AddComponent<ReviewCard>();
  card_ = &card;
  ++cardsShown_;
  lastOutcome_ = ReviewCard::Outcome::Open;
  lastStars_ = 0;
  CardShown.Invoke(true);
  const engine::GameObjectHandle shown(object);
  card.Open(appName_, cardSeconds,
            [this, shown, done = std::move(done)](ReviewCard::Outcome outcome, int stars) mutable {
              lastOutcome_ = outcome;
              lastStars_ = stars;
              // Cleared before CardShown fires, so a listener may launch again at once. The caller
              // gets NoError for every outcome; lastOutcome_ and lastStars_ keep the details.
              card_.Reset();
              if (engine::GameObject* gone = shown.Get()) gone->world().Destroy(*gone);
              CardShown.Invoke(false);
              Post([done = std::move(done)] {
                if (done) done(ReviewErrorCode::NoError);
              });
            });
}

}  // namespace platform
