#include "ads/InterstitialListener.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flow/GameManager.hpp"
#include "game/ads/AdsFixture.hpp"
#include "sdk/RemoteManager.hpp"

namespace {

// The pacing timer alone: a coffee break stand-in answers its requests as the test says and
// records when they came (real seconds since the first game start).
class InterstitialListenerTest : public ads_testing::AdsTest {
 protected:
  void Start(bool active = true, int period = 120) {
    auto& remote = engine::GameObject::Create("RemoteManager").AddComponent<RemoteManager>();
    remote.SetInterstitialActive(active);
    remote.SetInterstitialTime(period);
    engine::GameObject::Create("InterstitialListener").AddComponent<InterstitialListener>();
    ActionManager::OnInterstitialCoffeeBreakRequested.Add(
        [this](std::function<void(bool)> ready, std::function<void()> complete) {
          requests.push_back(std::round(engine::Time::RealTime() - start_));
          if (!answerReady) {
            ready(false);
            return;
          }
          complete_ = std::move(complete);
        });
    Frames(1);
    start_ = engine::Time::RealTime();
    GameManager::Instance()->GameStart.Invoke();
  }
  // Ends the coffee break that is waiting for its interstitial.
  void CloseCoffeeBreak() {
    ASSERT_TRUE(complete_);
    auto complete = std::move(complete_);
    complete_ = nullptr;
    complete();
  }
  void SecondsFromStart(double t) { Seconds(t - (engine::Time::RealTime() - start_)); }

  std::vector<double> requests;
  bool answerReady = true;

 private:
  double start_ = 0.0;
  std::function<void()> complete_;
};

TEST_F(InterstitialListenerTest, FirstCoffeeBreakComesOnePeriodAfterTheFirstStartPausedOrNot) {
  Start();
  // Stopped game time (a panel) does not stop the real-time count.
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
  SecondsFromStart(119.5);
  EXPECT_TRUE(requests.empty());
  SecondsFromStart(121.0);
  EXPECT_EQ(requests, (std::vector<double>{120}));
}

TEST_F(InterstitialListenerTest, AWatchedRewardedRestartsTheCountAndItsScreenTimeDoesNotCount) {
  Start();
  SecondsFromStart(100.0);
  ActionManager::OnRWStatusChanged.Invoke(true);
  SecondsFromStart(115.0);
  ActionManager::OnRewardedWatched.Invoke();
  ActionManager::OnRWStatusChanged.Invoke(false);
  SecondsFromStart(250.0);
  EXPECT_EQ(requests, (std::vector<double>{235}));
}

TEST_F(InterstitialListenerTest, ASkippedRewardedHoldsTheCountWithoutRestartingIt) {
  Start();
  SecondsFromStart(100.0);
  ActionManager::OnRWStatusChanged.Invoke(true);
  SecondsFromStart(110.0);
  ActionManager::OnRWStatusChanged.Invoke(false);
  SecondsFromStart(140.0);
  // The second under way when the hold began is counted when it ends: 100 counted by 100 s, the
  // 101st at 110 s, the 120th at 129 s.
  EXPECT_EQ(requests, (std::vector<double>{129}));
}

TEST_F(InterstitialListenerTest, ALostLevelHoldsTheCountUntilTheNextStartWhichDoesNotRestartIt) {
  Start();
  SecondsFromStart(50.0);
  GameManager::Instance()->GameFail.Invoke();
  SecondsFromStart(200.0);
  EXPECT_TRUE(requests.empty());
  GameManager::Instance()->GameStart.Invoke();
  SecondsFromStart(280.0);
  // 50 counted before the loss, the 51st at the new start (200 s), the 120th at 269 s.
  EXPECT_EQ(requests, (std::vector<double>{269}));
}

TEST_F(InterstitialListenerTest, NoInterstitialReadyMeansAFullNewPeriod) {
  answerReady = false;
  Start();
  SecondsFromStart(250.0);
  EXPECT_EQ(requests, (std::vector<double>{120, 240}));
}

TEST_F(InterstitialListenerTest, TheEndOfACoffeeBreakStartsTheNextPeriod) {
  Start();
  SecondsFromStart(130.0);
  CloseCoffeeBreak();
  SecondsFromStart(260.0);
  EXPECT_EQ(requests, (std::vector<double>{120, 250}));
}

TEST_F(InterstitialListenerTest, InactiveMeansNoCoffeeBreakEver) {
  Start(false);
  SecondsFromStart(500.0);
  EXPECT_TRUE(requests.empty());
  EXPECT_FALSE(InterstitialListener::Instance()->TimerRunning());
}

TEST_F(InterstitialListenerTest, APeriodOfZeroAsksOnceAFrameAtMostWhenNothingIsReady) {
  answerReady = false;
  Start(true, 0);
  Frames(10);
  EXPECT_GE(requests.size(), 5u);
  EXPECT_LE(requests.size(), 11u);
}

}  // namespace
