#include "ads/RateUsRequest.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "core/save/PrefManager.hpp"
#include "game/GameTestFixture.hpp"
#include "platform/review/StandInReview.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

// The request with a 45 s delay and the review stand-in, whose completions come on later frames.
class RateUsRequestTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    review_ = std::make_shared<platform::StandInReview>();
    RateUsRequest::SetReview(review_);
    engine::GameObject::Create("RemoteManager")
        .AddComponent<RemoteManager>()
        .SetRateUsRequestDelay(45);
    engine::GameObject::Create("RateUsRequest").AddComponent<RateUsRequest>();
    Frames(1);
  }
  void TearDown() override {
    // The review is held statically, so it is cleared here to keep it from reaching the next test.
    RateUsRequest::SetReview(nullptr);
    GameTest::TearDown();
  }
  static void StartLevel() { GameManager::Instance()->GameStart.Invoke(); }

  std::shared_ptr<platform::StandInReview> review_;
};

TEST_F(RateUsRequestTest, AFreshInstallationAsksOnce45SecondsAfterTheFirstStart) {
  StartLevel();
  Seconds(10.0);
  StartLevel();  // within the delay: nothing more is scheduled
  StartLevel();
  // 10 + 34.5 = 44.5 s after the first start, just short of 45. Had the later starts restarted the
  // delay, the check one second on would fail.
  Seconds(34.5);
  EXPECT_EQ(review_->Requests(), 0);
  EXPECT_FALSE(PrefManager::IsRateUsRequested());
  Seconds(1.0);
  EXPECT_TRUE(PrefManager::IsRateUsRequested());
  EXPECT_EQ(review_->Requests(), 1);
  EXPECT_EQ(review_->Launches(), 1);
  StartLevel();
  Seconds(60.0);
  EXPECT_EQ(review_->Requests(), 1) << "later starts schedule nothing";
}

TEST_F(RateUsRequestTest, ARequestErrorIsLoggedAndNeverRetried) {
  review_->requestResult = platform::ReviewErrorCode::NetworkError;
  StartLevel();
  Seconds(46.0);
  EXPECT_EQ(review_->Requests(), 1);
  EXPECT_EQ(review_->Launches(), 0);
  EXPECT_TRUE(console_.Contains("Rate Error 0 : NetworkError"));
  // A failed request still uses up the installation's one attempt.
  EXPECT_TRUE(PrefManager::IsRateUsRequested());
}

TEST_F(RateUsRequestTest, InAWindowTheStoresCardComesUpAfterTheDelayAndTheFlowEndsWhenItCloses) {
  review_ = std::make_shared<platform::StandInReview>(platform::StandInReview::Viewer::Person,
                                                      "Barrel Siege");
  RateUsRequest::SetReview(review_);
  StartLevel();
  Seconds(44.5);
  EXPECT_EQ(review_->Card(), nullptr);
  Seconds(1.0);
  platform::ReviewCard* card = review_->Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Title(), "Enjoying Barrel Siege?");
  card->TapStar(5);
  // The completion comes on a later frame than the tap.
  Frames(2);
  EXPECT_EQ(review_->Card(), nullptr);
  EXPECT_EQ(review_->LastOutcome(), platform::ReviewCard::Outcome::Rated);
  EXPECT_FALSE(console_.Contains("Rate Error")) << "a closed card is a flow that ended well";
  StartLevel();
  Seconds(60.0);
  EXPECT_EQ(review_->CardsShown(), 1) << "once per installation";
}

}  // namespace
