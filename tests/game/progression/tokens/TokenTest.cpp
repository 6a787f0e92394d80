/*
 * Exercises experience and coin tokens from the take out of a real pool to collection, return and
 * reuse. Each token gets its worth when it is taken, lies in a physics world without gravity, and
 * is collected by a trigger zone that pays out and then hands the token back. Tests read the
 * outcome from the summed experience, the stored money and the state of the copies. The game
 * manager's start, win and fail events decide whether experience counts and when coins fly to the
 * cannon. References to tokens are used only where the copy is expected to stay; tokens that may
 * be given back are held by handles.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "combat/CanonController.hpp"
#include "core/pools/PoolManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/progression/ProgressionFixture.hpp"
#include "progression/tokens/CoinToken.hpp"
#include "progression/tokens/ExperienceToken.hpp"
#include "progression/tokens/ICoinToken.hpp"
#include "progression/tokens/IExperienceToken.hpp"
#include "scenes/TokenTemplates.hpp"

namespace {

using progression_testing::MakePerk;

// Stands in for the cannon's trigger with the collection rule the tokens rely on: experience
// counts only while the level runs, coins at any time.
class TestCanonTrigger final : public engine::Component,
                               public ICoinToken,
                               public IExperienceToken {
 public:
  // The amount is paid out before OnCanonInteract, because afterwards the token may already be
  // back in its pool or destroyed.
  void OnCoinTokenInteract(CoinToken& token) override {
    PrefManager::ChangeMoney(token.amount);
    token.OnCanonInteract();
  }
  // The early exit skips the gain and OnCanonInteract alike, so an ignored token stays active on
  // the field instead of vanishing without a reward.
  void OnExperienceTokenInteract(ExperienceToken& token) override {
    if (!GameManager::Instance()->ExecuteGame()) return;
    ActionManager::ExperienceGain.Invoke(&token);
    token.OnCanonInteract();
  }
};

// Real token templates in real pools, a physics world without gravity (tokens stay where they
// are put) and a trigger zone at `kTriggerAt`.
class TokenTest : public progression_testing::ProgressionTest {
 protected:
  static constexpr glm::vec3 kTriggerAt{0.0f, -6.0f, 0.0f};
  // Roughly 11.7 units from kTriggerAt (4 across, 11 up), far outside the zone's radius of 0.8, so
  // tokens placed here are not collected by accident.
  static constexpr glm::vec3 kAway{4.0f, 5.0f, 0.0f};

  // The order matters: the templates are registered first, since the pools are built from the same
  // prefab registry, and the pool manager must exist before Spawn asks for a copy.
  void SetUp() override {
    ProgressionTest::SetUp();
    physics_ = &Eng().AddSystem<engine::PhysicsWorld2D>(glm::vec2(0.0f, 0.0f));
    TokenTemplates::Register(Eng().prefabs());
    engine::GameObject::Create("PoolManager")
        .AddComponent<PoolManager>(TokenTemplates::Pools(Eng().prefabs()));
    // The first value is 12.9 on purpose: truncation gives 12 while rounding would give 13, so the
    // tests can tell the two apart. One upgrade moves on to the value 15.
    Upgrades({MakePerk(UpgradeType::ExperienceGain, {{0, 12.9f}, {1, 15}, {3, 40}})});
    ActionManager::ExperienceGain.Add([this](ExperienceToken* token) { gained_ += token->amount; });
  }

  // Not part of SetUp, so a test about worth or reuse runs without anything that could collect its
  // tokens.
  void BuildTrigger() {
    engine::GameObject& zone = engine::GameObject::Create("CanonTrigger");
    zone.transform().SetPosition(kTriggerAt);
    zone.AddComponent<engine::CircleCollider2D>(0.8f).SetTrigger(true);
    zone.AddComponent<TestCanonTrigger>();
  }

  // The pool type and Token must belong together, since the component is looked up on the copy and
  // dereferenced. The returned reference is good only as long as the copy lives; wrap it in a
  // handle when the test expects the token to be given back.
  template <typename Token>
  Token& Spawn(PoolType type, glm::vec3 at) {
    engine::GameObject* copy = ActionManager::GetItemFromPool.Invoke(type, at, nullptr);
    EXPECT_NE(copy, nullptr);
    return *copy->GetComponent<Token>();
  }

  engine::PhysicsWorld2D* physics_ = nullptr;
  int gained_ = 0;
};

TEST_F(TokenTest, AnExperienceTokenIsWorthTheTruncatedPowerFixedWhenItLeavesThePool) {
  auto& first = Spawn<ExperienceToken>(PoolType::ExperienceToken, kAway);
  EXPECT_TRUE(first.isActive);
  EXPECT_EQ(first.amount, 12);
  store_->IncreaseUpgradeLevel(UpgradeType::ExperienceGain);
  EXPECT_EQ(first.amount, 12) << "fixed at the take";
  EXPECT_EQ(Spawn<ExperienceToken>(PoolType::ExperienceToken, kAway).amount, 15);
}

// One level of the permanent coin income upgrade and the coin worth expected at it, which is 10
// plus the level.
struct CoinCase {
  int coinIncomeLevel;
  int worth;
};

class CoinWorthTest : public TokenTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinWorthTest, FollowsThePermanentCoinIncomeLevelAtTheTake) {
  // Set before the take, because the worth is fixed at that moment. With level 3 the coin is worth
  // 13 and must stay at 13 after the increase below.
  SetPermaLevel(PermaUpgradeType::CoinIncome, GetParam().coinIncomeLevel);
  auto& coin = Spawn<CoinToken>(PoolType::CoinToken, kAway);
  EXPECT_EQ(coin.amount, GetParam().worth);
  EXPECT_EQ(CoinToken::CoinWorth(GetParam().coinIncomeLevel), GetParam().worth);
  store_->IncreasePermaUpgradeLevel(PermaUpgradeType::CoinIncome);
  EXPECT_EQ(coin.amount, GetParam().worth) << "a coin keeps the worth it left the pool with";
}

INSTANTIATE_TEST_SUITE_P(Levels, CoinWorthTest,
                         ::testing::Values(CoinCase{0, 10}, CoinCase{3, 13}, CoinCase{5, 15},
                                           CoinCase{7, 17}, CoinCase{13, 23}, CoinCase{20, 30}));

TEST_F(TokenTest, EveryLevelUpToTwentyAddsExactlyOneCoin) {
  for (int level = 0; level <= 20; ++level) EXPECT_EQ(CoinToken::CoinWorth(level), 10 + level);
}

// Given back: waiting inactive in its pool, or destroyed where pooling is switched off.
template <typename Token>
bool ReturnedToPool(const engine::Handle<Token>& token) {
  // Without reuse the copy is destroyed, so a dead handle is the proof and the token must not be
  // dereferenced.
  if (!PoolManager::kReusesCopies) return !token.IsAlive();
  // IsAlive comes first so that the later checks never go through a dead handle. Both the token's
  // own flag and its object's active state must be off.
  return token.IsAlive() && !token->isActive && !token->gameObject().ActiveSelf();
}

TEST_F(TokenTest, WhileTheLevelRunsTheTriggerCollectsBothKindsAndReturnsThemToThePools) {
  BuildTrigger();
  // Must come before the tokens meet the zone, as the trigger ignores experience until ExecuteGame
  // is true.
  game_->GameStart.Invoke();
  engine::Handle<ExperienceToken> experience(
      &Spawn<ExperienceToken>(PoolType::ExperienceToken, kTriggerAt));
  engine::Handle<CoinToken> coin(&Spawn<CoinToken>(PoolType::CoinToken, kTriggerAt));
  // Gives the physics a few steps to report the overlap. The sums below are one token each: 12.9
  // truncated to 12, and a level 0 coin worth 10.
  Frames(3);
  EXPECT_EQ(gained_, 12);
  EXPECT_EQ(PrefManager::GetMoney(), 10);
  EXPECT_TRUE(ReturnedToPool(experience));
  EXPECT_TRUE(ReturnedToPool(coin));
}

TEST_F(TokenTest, AfterTheLevelEndsExperienceIsIgnoredButCoinsAreStillCollected) {
  BuildTrigger();
  game_->GameStart.Invoke();
  game_->GameWin.Invoke();
  // Guards the premise: if the game still counted as running, the experience would be collected
  // and the checks below would test something else.
  ASSERT_FALSE(game_->ExecuteGame());

  auto& experience = Spawn<ExperienceToken>(PoolType::ExperienceToken, kTriggerAt);
  engine::Handle<CoinToken> coin(&Spawn<CoinToken>(PoolType::CoinToken, kTriggerAt));
  Frames(3);
  EXPECT_EQ(gained_, 0);
  EXPECT_TRUE(experience.isActive) << "stays on the field";
  EXPECT_TRUE(experience.gameObject().ActiveSelf());
  EXPECT_EQ(PrefManager::GetMoney(), 10);
  EXPECT_TRUE(ReturnedToPool(coin));
}

TEST_F(TokenTest, ATokenTakenAgainStartsClean) {
  if (!PoolManager::kReusesCopies) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING";
  auto& coin = Spawn<CoinToken>(PoolType::CoinToken, kAway);
  engine::Rigidbody2D* body = coin.body.Get();
  ASSERT_NE(body, nullptr);
  // Leaves the body moving and without gravity, so that both values would show up again if the
  // reuse did not reset them.
  body->SetLinearVelocity({3.0f, -2.0f});
  body->SetGravityScale(0.0f);
  ActionManager::ReturnItemToPool.Invoke(&coin.gameObject(), PoolType::CoinToken);
  EXPECT_FALSE(coin.isActive);
  // Giving the coin back must also drop its subscription to GameWin, or each round through the
  // pool would leave another handler behind.
  EXPECT_EQ(game_->GameWin.Count(), 1u) << "only the manager's own handler is left";

  // The pool is first in, first out: the returned copy comes back after the idle ones.
  CoinToken* again = nullptr;
  std::size_t taken = 0;
  // The pointer is compared before the counter is raised, so when the coin turns up, taken equals
  // the number of takes: if it is the third copy, taken is 3 and GameWin has 1 + 3 handlers. The
  // bound allows one take more than the pool size and ends the search if the coin never returns.
  while (again != &coin && taken++ <= TokenTemplates::kCoinPoolSize) {
    again = &Spawn<CoinToken>(PoolType::CoinToken, kAway);
  }
  ASSERT_EQ(again, &coin);
  EXPECT_TRUE(again->isActive);
  EXPECT_EQ(again->body->LinearVelocity(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(again->body->GravityScale(), 1.0f);
  EXPECT_EQ(game_->GameWin.Count(), 1u + taken) << "each coin out of the pool listens once";
}

// A token starts at rest, so its speed times its mass gives back the impulse it received. The
// factor 1.001 leaves room for rounding, and the vertical speed can stay at zero because this
// world has no gravity.
TEST_F(TokenTest, TheHopIsASidewaysImpulseOfAtMostFour) {
  std::set<float> speeds;
  for (int i = 0; i < 12; ++i) {
    auto& token = Spawn<ExperienceToken>(PoolType::ExperienceToken, kAway);
    token.JumpToGround();
    Frames(1);
    const glm::vec2 velocity = token.body->LinearVelocity();
    const float mass = token.body->Mass();
    EXPECT_LE(std::abs(velocity.x) * mass, BaseToken::kJumpImpulse * 1.001f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
    speeds.insert(velocity.x);
  }
  // Signed speeds are gathered in a set, so equal draws count once. Twelve hops must give at least
  // seven different values, which a fixed impulse cannot.
  EXPECT_GT(speeds.size(), 6u) << "the impulse is drawn, not fixed";
}

// The flight needs the real cannon provider and gravity, which the flight switches off.
class CoinFlightTest : public TokenTest {
 protected:
  void SetUp() override {
    TokenTest::SetUp();
    // Replaces the zero gravity set by the base fixture, so a coin that kept its gravity during
    // the flight would be pulled off course.
    physics_->SetGravity({0.0f, -9.81f});
    engine::GameObject& cannon = engine::GameObject::Create("Canon");
    cannon.transform().SetPosition(kTriggerAt);
    cannon.AddComponent<CanonController>();
    Frames(1);  // the cannon hides itself until the level starts
    game_->GameStart.Invoke();
  }
};

TEST_F(CoinFlightTest, CoinsOnTheFieldFlyToTheCannonWhenTheLevelEnds) {
  auto& coin = Spawn<CoinToken>(PoolType::CoinToken, {3.0f, 4.0f, 0.0f});
  auto& experience = Spawn<ExperienceToken>(PoolType::ExperienceToken, {-3.0f, 4.0f, 0.0f});
  // Gravity is off again here, so that both tokens rest where they were put and any later movement
  // comes from the flight alone.
  physics_->SetGravity({0.0f, 0.0f});
  Frames(2);
  game_->GameFail.Invoke();
  // The two checks bracket the flight: after 0.4 seconds the coin is between its start at y 4 and
  // the cannon at y -6, and by 0.85 seconds it has arrived.
  Seconds(0.4);
  const glm::vec3 halfway = coin.transform().Position();
  EXPECT_LT(halfway.y, 4.0f);
  EXPECT_GT(halfway.y, kTriggerAt.y);
  Seconds(0.45);
  EXPECT_NEAR(coin.transform().Position().x, kTriggerAt.x, 0.05f);
  EXPECT_NEAR(coin.transform().Position().y, kTriggerAt.y, 0.05f);
  EXPECT_NEAR(experience.transform().Position().x, -3.0f, 1e-3f) << "experience stays";
  EXPECT_NEAR(experience.transform().Position().y, 4.0f, 1e-3f);
}

TEST_F(CoinFlightTest, AFlyingCoinIgnoresGravityAndAReturnedCoinDoesNotFly) {
  auto& flying = Spawn<CoinToken>(PoolType::CoinToken, {2.0f, 3.0f, 0.0f});
  engine::Handle<CoinToken> returned(&Spawn<CoinToken>(PoolType::CoinToken, {-2.0f, 3.0f, 0.0f}));
  // The coin goes back before the win, so it must no longer react to GameWin while the other coin,
  // still on the field, does.
  ActionManager::ReturnItemToPool.Invoke(&returned->gameObject(), PoolType::CoinToken);
  const glm::vec3 parked = returned->transform().Position();
  game_->GameWin.Invoke();
  Seconds(1.0);
  EXPECT_NEAR(flying.transform().Position().y, kTriggerAt.y, 0.05f);
  // Without pooling the returned copy is gone, which is as good as staying put.
  if (CoinToken* still = returned.Get()) {
    EXPECT_EQ(still->transform().Position(), parked);
  }
}

TEST_F(CoinFlightTest, WithoutACannonTheCoinStaysAndTheLineSaysWhy) {
  // Both hub entries are emptied while the cannon object itself stays in the scene, so the coin is
  // left without a provider to ask for its target.
  ActionManager::Player.Clear();
  ActionManager::PlayerTransform.Clear();
  physics_->SetGravity({0.0f, 0.0f});
  auto& coin = Spawn<CoinToken>(PoolType::CoinToken, {2.0f, 3.0f, 0.0f});
  game_->GameWin.Invoke();
  Seconds(1.0);
  // With gravity off, only a flight could move the coin, so an unchanged height shows that none
  // took place.
  EXPECT_NEAR(coin.transform().Position().y, 3.0f, 1e-3f);
  EXPECT_TRUE(console_.Contains("no cannon to fly to"));
}

}  // namespace
