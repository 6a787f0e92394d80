#include "progression/screens/MoneyParticle.hpp"

#include <optional>

#include <gtest/gtest.h>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Haptics.hpp"
#include "game/CoinFlightStage.hpp"
#include "game/GameTestFixture.hpp"

namespace {

// A coin template, a flight component that knows it, and a gold counter to fly to.
class MoneyParticleTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    flight_ = &game_testing::MakeCoinFlight(Eng(), {3.0f, 8.0f, 0.0f});
    ActionManager::OnMoneyChanged.Add([this] { ++moneyChanges_; });
    PrefManager::SetMoney(100);
    moneyChanges_ = 0;
  }

  // Runs frames until `seconds` of real time have passed since the flight began, recording
  // when the money changed and when the completion ran.
  void RunUntil(double seconds) {
    while (engine::Time::RealTime() - start_ < seconds) {
      Frames(1);
      const double now = engine::Time::RealTime() - start_;
      if (!creditedAt_ && PrefManager::GetMoney() != 100) creditedAt_ = now;
      if (!completedAt_ && completions_ > 0) completedAt_ = now;
    }
  }

  void Fly(CurrencyType type, int amount) {
    start_ = engine::Time::RealTime();
    flight_->StartCurrencyFly(type, amount, {-2.0f, -3.0f, 0.0f}, 1.0f, false,
                              [this] { ++completions_; });
  }

  MoneyParticle* flight_ = nullptr;
  int moneyChanges_ = 0;
  int completions_ = 0;
  double start_ = 0.0;
  std::optional<double> creditedAt_;
  std::optional<double> completedAt_;
};

struct FlightCase {
  float timeScale;  // 0: the game is paused for the whole flight
};

class MoneyFlightTest : public MoneyParticleTest,
                        public ::testing::WithParamInterface<FlightCase> {};

TEST_P(MoneyFlightTest, CreditsOnceWhenTheFirstCoinArrivesAndCompletesAfterTheTail) {
  engine::Time::SetTimeScale(GetParam().timeScale);
  engine::Haptics::Reset();
  Fly(CurrencyType::Gold, 50);
  ASSERT_NE(flight_->moneyParentObject(), nullptr);
  EXPECT_EQ(flight_->moneyParentObject()->transform().ChildCount(), 1u);

  RunUntil(4.0);
  EXPECT_EQ(PrefManager::GetMoney(), 150);
  EXPECT_EQ(moneyChanges_, 1);
  ASSERT_TRUE(creditedAt_.has_value());
  EXPECT_GE(*creditedAt_, 0.95);
  EXPECT_LE(*creditedAt_, 1.1);
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(engine::Haptics::PlayedCount(), 5u) << "one soft impact per arriving coin";
  ASSERT_TRUE(completedAt_.has_value());
  EXPECT_GE(*completedAt_, 1.95);
  EXPECT_LE(*completedAt_, 2.1);
  Frames(1);
  EXPECT_EQ(flight_->moneyParentObject()->transform().ChildCount(), 0u)
      << "every copy is destroyed on arrival";
}

INSTANTIATE_TEST_SUITE_P(RunningAndPaused, MoneyFlightTest,
                         ::testing::Values(FlightCase{1.0f}, FlightCase{0.0f}));

TEST_F(MoneyParticleTest, TwoFlightsCreditTheirOwnAmountsOnce) {
  Fly(CurrencyType::Gold, 50);
  flight_->StartCurrencyFly(CurrencyType::Gold, 7, {0, 0, 0}, 1.0f, false, nullptr);
  RunUntil(3.0);
  EXPECT_EQ(PrefManager::GetMoney(), 157);
  EXPECT_EQ(moneyChanges_, 2);
  EXPECT_EQ(completions_, 1);
}

TEST_F(MoneyParticleTest, ACurrencyWithoutATemplateFliesAndCreditsNothing) {
  const int diamonds = PrefManager::GetDiamond();
  Fly(CurrencyType::Diamond, 50);
  EXPECT_EQ(flight_->moneyParentObject()->transform().ChildCount(), 0u);
  RunUntil(4.0);
  EXPECT_EQ(PrefManager::GetDiamond(), diamonds);
  EXPECT_EQ(PrefManager::GetMoney(), 100);
  EXPECT_EQ(completions_, 0);
}

TEST_F(MoneyParticleTest, TheFirstArrivalCallbackRunsRightAfterTheCredit) {
  int moneyAtFirstArrival = -1;
  int arrivals = 0;
  flight_->StartRoutine(
      flight_->CurrencyFlyIE(CurrencyType::Gold, 20, {0, 0, 0}, 1.0f, false, nullptr, [&] {
        ++arrivals;
        moneyAtFirstArrival = PrefManager::GetMoney();
      }));
  Seconds(3.0);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(moneyAtFirstArrival, 120);
}

TEST_F(MoneyParticleTest, EnablingMakesANewHolder) {
  engine::GameObject* first = flight_->moneyParentObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "MoneyParent");
  flight_->gameObject().SetActive(false);
  flight_->gameObject().SetActive(true);
  EXPECT_NE(flight_->moneyParentObject(), first);
}

}  // namespace
