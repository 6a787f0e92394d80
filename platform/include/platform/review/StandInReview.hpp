#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/Handle.hpp"
#include "platform/review/InAppReview.hpp"
#include "platform/review/ReviewCard.hpp"

namespace platform {

// The in-app review as it behaves here: each completion is posted to the engine's main-thread
// queue, so it arrives on a later frame; the scripted codes decide how each step ends (a launch
// with a token the stand-in never issued fails with InternalError). Counts what it was asked.
//
// Who answers a launched flow:
// - Script (headless runs, the bot, tests): the launch completes on the next frame.
// - Person (a window with someone at it): the launch shows the store's card (ReviewCard) over
//   everything; the launch completes, on the frame after, once the card has closed (a star,
//   "Not now", or by itself after `cardSeconds` of real time). As with the real store, the
//   completion says nothing about whether or how the player rated.
// A launch asked for while a card is up shows no second card and completes on the next frame,
// as the store does when it decides not to show its dialog; the first card's completion still
// comes when it closes. Without a world the person is not there and the script answers.
// CardShown tells true when a card goes up and false when it has closed (before its completion
// is posted): the store's dialog takes the app's focus while it is up, and the app says so.
//
// Main thread only. Completions still queued when the stand-in goes are dropped; a card still up
// then is taken down.
class StandInReview final : public InAppReview {
 public:
  enum class Viewer : std::uint8_t { Script, Person };

  ReviewErrorCode requestResult = ReviewErrorCode::NoError;
  ReviewErrorCode launchResult = ReviewErrorCode::NoError;
  double cardSeconds = 6.0;
  engine::Event<void(bool shown)> CardShown;

  explicit StandInReview(Viewer viewer = Viewer::Script, std::string appName = "this app");
  ~StandInReview() override;
  StandInReview(const StandInReview&) = delete;
  StandInReview& operator=(const StandInReview&) = delete;

  void RequestReviewFlow(std::function<void(ReviewErrorCode, ReviewInfo)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  Viewer GetViewer() const { return viewer_; }
  int Requests() const { return requests_; }
  int Launches() const { return launches_; }
  // The card on screen, or nullptr.
  ReviewCard* Card() const { return card_.Get(); }
  int CardsShown() const { return cardsShown_; }
  // How the last card closed (Open while one is up or before any), and the stars tapped.
  ReviewCard::Outcome LastOutcome() const { return lastOutcome_; }
  int LastStars() const { return lastStars_; }

 private:
  void Post(std::function<void()> call);
  void ShowCard(std::function<void(ReviewErrorCode)> done);

  Viewer viewer_;
  std::string appName_;
  int requests_ = 0;
  int launches_ = 0;
  int cardsShown_ = 0;
  std::uint64_t issued_ = 0;
  engine::Handle<ReviewCard> card_;
  ReviewCard::Outcome lastOutcome_ = ReviewCard::Outcome::Open;
  int lastStars_ = 0;
  // Alive while this object is: completions still queued when it goes are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
