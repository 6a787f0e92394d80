/*
 * Takes a simulated in-app review through its flow: request the information, launch with it, let
 * the card be answered or time out, and receive the completion. Completions come on a later frame
 * than the call, so the tests advance frames before they look. The list completions mixes two
 * sources in order of arrival: "up" and "down" from the card's signal, and "name:result" from each
 * launch. Its order therefore shows that the card is gone before the launch completes.
 */
#include "platform/review/StandInReview.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"
#include "support/EngineFixture.hpp"

namespace {

using platform::ReviewCard;
using platform::ReviewErrorCode;
using platform::ReviewInfo;
using platform::StandInReview;

// A review stand-in with a person at the window, the touch input and the interface system; every
// completion recorded with the frame it came on.
class StandInReviewTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    input_ = &Eng().AddSystem<engine::Input>();
    ui_ = &Eng().AddSystem<engine::UISystem>();
    review_ = std::make_unique<StandInReview>(StandInReview::Viewer::Person, "Barrel Siege");
    review_->CardShown.Add([this](bool shown) { completions.push_back(shown ? "up" : "down"); });
  }
  void TearDown() override {
    // Destroyed while the engine is still up, as its card is an object in the engine's world.
    review_.reset();
    EngineFixture::TearDown();
  }

  // Requests a flow and waits for its information.
  ReviewInfo RequestedInfo() {
    ReviewInfo got;
    bool done = false;
    // The callback writes to locals of this function by reference, so it has to complete within
    // the two frames run below.
    review_->RequestReviewFlow([&](ReviewErrorCode code, ReviewInfo info) {
      EXPECT_EQ(code, ReviewErrorCode::NoError);
      got = info;
      done = true;
    });
    EXPECT_FALSE(done) << "the request completes later than the call";
    Frames(2);
    EXPECT_TRUE(done);
    return got;
  }
  void Launch(const ReviewInfo& info, const std::string& name) {
    // The name is copied into the callback, which may run many frames after this function has
    // returned.
    review_->LaunchReviewFlow(info, [this, name](ReviewErrorCode code) {
      completions.push_back(name + ":" + std::string(platform::ReviewErrorName(code)));
    });
  }
  void Tap(engine::GameObject& object) {
    // Read before the press and used for the release too, so both land on the same spot. The frame
    // between them lets the interface see a press and a release separately.
    const glm::vec2 at = object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    input_->InjectTouch(engine::TouchPhase::Began, at);
    Frames(1);
    input_->InjectTouch(engine::TouchPhase::Ended, at);
    Frames(1);
  }
  bool CardTakesTheCentre() const {
    // The hit may be any graphic on the card, so its ancestors are searched. When nothing is hit
    // the loop does not run and the answer is false.
    engine::Graphic* hit = ui_->Raycast(ui_->ScreenSize() * 0.5f);
    for (engine::Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->Parent()) {
      if (t->gameObject().GetComponent<ReviewCard>() != nullptr) return true;
    }
    return false;
  }

  engine::Input* input_ = nullptr;
  engine::UISystem* ui_ = nullptr;
  std::unique_ptr<StandInReview> review_;
  std::vector<std::string> completions;
};

struct CloseCase {
  const char* name;
  int starTapped;  // 1..5, 0 for none
  bool tapNotNow;
  bool pressBack;      // Back (Escape on a desktop) instead of a tap
  double waitSeconds;  // real time before the tap, or before looking when nothing is tapped
  ReviewCard::Outcome outcome;
};

class ReviewCardCloseTest : public StandInReviewTest,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ReviewCardCloseTest, TheCardClosesThenTheLaunchCompletesOnceOnALaterFrame) {
  const CloseCase& c = GetParam();
  const ReviewInfo info = RequestedInfo();
  Launch(info, "launch");
  ReviewCard* card = review_->Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Title(), "Enjoying Barrel Siege?");
  Frames(1);
  EXPECT_TRUE(CardTakesTheCentre()) << "the card is over everything and takes the touches";
  Seconds(c.waitSeconds);
  EXPECT_EQ(completions, std::vector<std::string>{"up"}) << "nothing completes while it is up";
  if (c.starTapped > 0) Tap(*card->StarButton(c.starTapped));
  if (c.tapNotNow) Tap(*card->NotNowButton());
  if (c.pressBack) {
    input_->InjectKey(engine::Key::Escape, true);
    Frames(1);
    input_->InjectKey(engine::Key::Escape, false);
    Frames(1);
  }
  if (c.starTapped == 0 && !c.tapNotNow && !c.pressBack) {
    // Only the case without any input gets here. It has waited 3.0 s already, so the remainder
    // plus 0.1 s takes it just past the card's own time.
    Seconds(review_->cardSeconds - c.waitSeconds + 0.1);
  }
  // The card is gone from here on, so the pointer taken above must not be used any more.
  EXPECT_EQ(review_->Card(), nullptr);
  EXPECT_EQ(review_->LastOutcome(), c.outcome);
  // Stays 0 when the card closes without a star having been tapped.
  EXPECT_EQ(review_->LastStars(), c.starTapped);
  Frames(2);
  EXPECT_FALSE(CardTakesTheCentre()) << "the card has gone";
  EXPECT_EQ(completions, (std::vector<std::string>{"up", "down", "launch:NoError"}));
  // A long further wait, in which a second completion or a second card would show.
  Seconds(10.0);
  EXPECT_EQ(completions.size(), 3u) << "once";
  EXPECT_EQ(review_->CardsShown(), 1);
}

// Each wait must be shorter than cardSeconds, as the test expects the card to be still up after
// it. Back gives the same outcome as the "not now" button, while running out of time has its own.
INSTANTIATE_TEST_SUITE_P(
    Ways, ReviewCardCloseTest,
    ::testing::Values(CloseCase{"FourStars", 4, false, false, 1.0, ReviewCard::Outcome::Rated},
                      CloseCase{"OneStar", 1, false, false, 0.2, ReviewCard::Outcome::Rated},
                      CloseCase{"NotNow", 0, true, false, 2.0, ReviewCard::Outcome::NotNow},
                      CloseCase{"Back", 0, false, true, 0.5, ReviewCard::Outcome::NotNow},
                      CloseCase{"ByItself", 0, false, false, 3.0, ReviewCard::Outcome::TimedOut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInReviewTest, TheCardCountsDownOnRealTimeWhileTheGameIsStopped) {
  // Game time stands still from here, so only a countdown on real time can close the card.
  engine::Time::SetTimeScale(0.0f);
  Launch(RequestedInfo(), "launch");
  // Stops 0.2 s before the card's time is up; the next 0.4 s end 0.2 s after it.
  Seconds(review_->cardSeconds - 0.2);
  EXPECT_NE(review_->Card(), nullptr);
  Seconds(0.4);
  EXPECT_EQ(review_->Card(), nullptr);
  Frames(1);
  EXPECT_EQ(completions, (std::vector<std::string>{"up", "down", "launch:NoError"}));
}

TEST_F(StandInReviewTest, ASecondLaunchWhileTheCardIsUpShowsNoSecondCard) {
  const ReviewInfo first = RequestedInfo();
  Launch(first, "first");
  ReviewCard* card = review_->Card();
  ASSERT_NE(card, nullptr);
  // A new request is answered even while a card is up, and with a token of its own.
  const ReviewInfo second = RequestedInfo();
  EXPECT_NE(second.token, first.token);
  Launch(second, "second");
  EXPECT_EQ(review_->Card(), card);
  Frames(2);
  // The second launch completes without waiting for the card, while the first stays pending until
  // the card closes. Both count as launches, but only one card has been shown.
  EXPECT_EQ(completions, (std::vector<std::string>{"up", "second:NoError"}));
  EXPECT_EQ(review_->CardsShown(), 1);
  Tap(*card->NotNowButton());
  Frames(1);
  EXPECT_EQ(completions,
            (std::vector<std::string>{"up", "second:NoError", "down", "first:NoError"}));
  EXPECT_EQ(review_->Launches(), 2);
}

struct ScriptCase {
  const char* name;
  StandInReview::Viewer viewer;
  ReviewErrorCode launchResult;
  bool forgedToken;
  // The single entry expected in the list once the launch has completed.
  const char* completion;
};

class ReviewWithoutCardTest : public StandInReviewTest,
                              public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ReviewWithoutCardTest, ScriptsAndFailedLaunchesCompleteOnTheNextFrameWithoutACard) {
  const ScriptCase& c = GetParam();
  review_ = std::make_unique<StandInReview>(c.viewer, "Barrel Siege");
  // Affects the launch alone: the request that follows must still report no error.
  review_->launchResult = c.launchResult;
  ReviewInfo info = RequestedInfo();
  // Turns the token into one that was not handed out for this request, which the launch answers
  // with an internal error instead of a card.
  if (c.forgedToken) info.token += 7;
  Launch(info, "launch");
  EXPECT_EQ(review_->Card(), nullptr);
  EXPECT_TRUE(completions.empty()) << "later than the call";
  Frames(2);
  EXPECT_EQ(completions, std::vector<std::string>{c.completion});
  EXPECT_EQ(review_->CardsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewWithoutCardTest,
    ::testing::Values(ScriptCase{"Script", StandInReview::Viewer::Script, ReviewErrorCode::NoError,
                                 false, "launch:NoError"},
                      ScriptCase{"ScriptedError", StandInReview::Viewer::Script,
                                 ReviewErrorCode::QuotaExceeded, false, "launch:QuotaExceeded"},
                      ScriptCase{"PersonButLaunchFails", StandInReview::Viewer::Person,
                                 ReviewErrorCode::NetworkError, false, "launch:NetworkError"},
                      ScriptCase{"PersonWithAForgedToken", StandInReview::Viewer::Person,
                                 ReviewErrorCode::NoError, true, "launch:InternalError"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandInReviewTest, AStandInThatGoesTakesItsCardDownAndDropsItsCompletions) {
  Launch(RequestedInfo(), "launch");
  ASSERT_NE(review_->Card(), nullptr);
  // Destroyed with the launch still pending and the card still up.
  review_.reset();
  Frames(2);
  EXPECT_EQ(World().FindObjectOfType<ReviewCard>(), nullptr);
  Seconds(8.0);
  // Neither the card's "down" nor the launch's result arrives, even after eight more seconds.
  EXPECT_EQ(completions, std::vector<std::string>{"up"});
}

}  // namespace
