/*
 * Checks the cannon's part in a level: when it is shown, how it counts the money earned, the
 * effect it plays for a perk, and which tokens it collects. The tests drive it through the
 * ActionManager and GameManager events and read the results from the same ActionManager calls and
 * the saved money. BuildCanon leaves the cannon hidden with its start balance already noted;
 * StartGame then shows it and notes the balance again.
 */
#include "combat/CanonController.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/CanonFireController.hpp"
#include "combat/CanonMovementController.hpp"
#include "combat/CanonTrigger.hpp"
#include "core/pools/ParticleManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "game/combat/CombatTestFixture.hpp"
#include "progression/tokens/CoinToken.hpp"
#include "progression/tokens/ExperienceToken.hpp"

namespace {

using combat_testing::CombatTest;

class CanonControllerTest : public CombatTest {};

// The cannon answers as the player even while hidden, so other code can reach it before play
// begins. Winning must not hide it again.
TEST_F(CanonControllerTest, HiddenUntilGameStartThenStaysInPlayAfterTheLevelEnds) {
  BuildScene();
  CanonController& canon = BuildCanon();
  EXPECT_EQ(ActionManager::Player.Invoke(), &canon);
  EXPECT_EQ(canon.canonMovementController.Get(), canon.GetComponent<CanonMovementController>());
  EXPECT_EQ(canon.canonFireController.Get(), canon.GetComponent<CanonFireController>());
  EXPECT_FALSE(canon.gameObject().ActiveSelf());

  StartGame();
  EXPECT_TRUE(canon.gameObject().ActiveSelf());
  GameManager::Instance()->GameWin.Invoke();
  Frames(2);
  EXPECT_TRUE(canon.gameObject().ActiveSelf());
}

// The count is the current balance minus the one noted at the start, so spending lowers it: 125 -
// 100 = 25, then 120 - 100 = 20.
TEST_F(CanonControllerTest, TotalEarnedMoneyCountsBalanceChangesSinceTheCannonStarted) {
  PrefManager::SetMoney(100);
  BuildScene();
  CanonController& canon = BuildCanon();
  EXPECT_EQ(canon.levelStartMoney, 100);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 0);
  PrefManager::ChangeMoney(25);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 25);
  PrefManager::ChangeMoney(-5);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 20);
  EXPECT_EQ(canon.totalMoneyInThisLevel, 20);
}

// Starting play notes the balance again, so menu changes don't count. With 400 coins and a
// purchase of 300 the start becomes 100, and earning 45 gives 145 - 100 = 45; measured from 400 it
// would be -255.
TEST_F(CanonControllerTest, TheLevelsEarningsCountFromTheStartOfPlay) {
  struct Case {
    std::string name;
    int menuChange;  // coins spent (negative) or gained on the menu before play
    int earned;      // coins play brings
  };
  const std::vector<Case> cases = {
      {"nothing changes on the menu", 0, 45},
      {"a purchase on the menu", -80, 45},
      {"a purchase dearer than the earnings", -300, 45},
      {"a gift on the menu", 150, 45},
      {"nothing earned after a purchase", -80, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    PrefManager::SetMoney(400);
    BuildScene();
    CanonController& canon = BuildCanon();
    PrefManager::ChangeMoney(c.menuChange);
    StartGame();
    EXPECT_EQ(canon.levelStartMoney, 400 + c.menuChange);
    EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 0);
    PrefManager::ChangeMoney(c.earned);
    EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), c.earned);
    EXPECT_EQ(canon.totalMoneyInThisLevel, c.earned);
  }
}

TEST_F(CanonControllerTest, AProviderAddedOverTheCountStaysUntilItsOwnerRemovesIt) {
  PrefManager::SetMoney(100);
  BuildScene();
  CanonController& canon = BuildCanon();
  PrefManager::ChangeMoney(120);
  // Only the address of this variable is used, as the owner key. Remove needs the same address and
  // number to find the provider that Add registered.
  int owner = 0;
  ActionManager::TotalEarnedMoney.Add(&owner, 1, [] { return 600; });
  PrefManager::ChangeMoney(600);
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 600) << "a money change keeps it";
  ActionManager::TotalEarnedMoney.Remove(&owner, 1);
  // Money kept being counted while the other provider answered: 100 + 120 + 600 = 820, less the
  // starting 100. Had a money change registered the cannon's provider again, it would have covered
  // the 600 before this point.
  EXPECT_EQ(ActionManager::TotalEarnedMoney.Invoke(), 720);
  World().Destroy(canon.gameObject());
  Frames(1);
  EXPECT_TRUE(ActionManager::TotalEarnedMoney.Empty()) << "the cannon takes its own away";
}

// Looked for at 0.05 s and again at 0.15 s, either side of the tenth of a second. The effect
// appears one unit below the cannon, at -8 - 1 = -9, and at twice its size.
TEST_F(CanonControllerTest, PerkEffectRisesUnderTheCannonATenthOfASecondAfterAnyPerk) {
  BuildScene();
  Halvex::ParticleManager particles;
  particles.particles = {Eng().prefabs().Get("MagicPillarBlastBlue")};
  particles.Initialize();
  ActionManager::ParticleManager.Assign([&particles] { return &particles; });
  CanonController& canon = BuildCanon({1.5f, -8.0f, 0.0f});
  StartGame();

  ActionManager::Upgrade.Invoke(powers_.Perk(UpgradeType::AttackPower), false);
  Seconds(0.05);
  EXPECT_EQ(World().Find("MagicPillarBlastBlue"), nullptr);
  Seconds(0.1);
  engine::GameObject* effect = World().Find("MagicPillarBlastBlue");
  ASSERT_NE(effect, nullptr);
  EXPECT_NEAR(effect->transform().Position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(effect->transform().Position().y, -9.0f, 1e-4f);
  EXPECT_NEAR(effect->transform().LocalScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(effect->transform().Parent(), nullptr) << "played with no parent";
  (void)canon;
}

// A token of type T, out of its (absent) pool and worth `amount`.
template <typename T>
T& MakeToken(int amount) {
  engine::GameObject& object = engine::GameObject::Create("Token");
  T& token = object.AddComponent<T>();
  // Called by hand because no pool hands the token out. The amount is set afterwards, so nothing
  // done in this call can replace it.
  token.OnObjectGetFromPool();
  token.amount = amount;
  return token;
}

// A coin raises the balance at each stage, 40 + 13 = 53, and goes back to the pool. Experience
// outside a running level is neither reported nor returned, so the token is left as it was and
// `returned` still holds just the coin.
TEST_F(CanonControllerTest, CoinsAreCollectedAtAnyTimeExperienceOnlyWhileTheLevelRuns) {
  struct Case {
    std::string name;
    int stage;  // 0 before start, 1 running, 2 won, 3 lost
    bool experienceCounts;
  };
  const std::vector<Case> cases = {
      {"before the start", 0, false},
      {"while the level runs", 1, true},
      {"after a win", 2, false},
      {"after a loss", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    PrefManager::SetMoney(40);
    BuildScene();
    CanonController& canon = BuildCanon();
    // Won and lost cases are started first too, so the level ends from a running state as it does
    // in play.
    if (c.stage >= 1) StartGame();
    if (c.stage == 2) GameManager::Instance()->GameWin.Invoke();
    if (c.stage == 3) GameManager::Instance()->GameFail.Invoke();
    std::vector<ExperienceToken*> gained;
    ActionManager::ExperienceGain.Add(
        [&gained](ExperienceToken* token) { gained.push_back(token); });
    std::vector<engine::GameObject*> returned;
    // Takes the place of the pool's own handler, so returned tokens are only recorded and can
    // still be compared afterwards.
    ActionManager::ReturnItemToPool.Assign(
        [&returned](engine::GameObject* object, PoolType) { returned.push_back(object); });

    // Inactive children are searched as well, because before the start the whole cannon is still
    // hidden.
    CanonTrigger* trigger = canon.gameObject().GetComponentInChildren<CanonTrigger>(true);
    ASSERT_NE(trigger, nullptr);
    CoinToken& coin = MakeToken<CoinToken>(13);
    trigger->OnCoinTokenInteract(coin);
    EXPECT_EQ(PrefManager::GetMoney(), 53);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0], &coin.gameObject());

    ExperienceToken& experience = MakeToken<ExperienceToken>(7);
    trigger->OnExperienceTokenInteract(experience);
    if (c.experienceCounts) {
      ASSERT_EQ(gained.size(), 1u);
      EXPECT_EQ(gained[0], &experience);
      ASSERT_EQ(returned.size(), 2u);
      EXPECT_EQ(returned[1], &experience.gameObject());
    } else {
      EXPECT_TRUE(gained.empty());
      EXPECT_EQ(returned.size(), 1u);
    }
  }
}

// Covers the contact itself, where the test above calls the trigger directly. With gravity off and
// a speed of 6, the coin crosses the 3 units down to the cannon's height in half a second, so one
// second is ample.
TEST_F(CanonControllerTest, TokensFallingOnTheCannonReachItsTrigger) {
  BuildScene();
  CanonController& canon = BuildCanon();
  StartGame();
  Frames(1);
  PrefManager::SetMoney(0);
  CoinToken& coin = MakeToken<CoinToken>(9);
  auto& body = coin.gameObject().AddComponent<engine::Rigidbody2D>();
  body.SetGravityScale(0.0f);
  coin.gameObject().AddComponent<engine::CircleCollider2D>(0.2f).SetTrigger(true);
  coin.transform().SetPosition({0.0f, CombatTemplates::kCanonHeight + 3.0f, 0.0f});
  body.SetLinearVelocity({0.0f, -6.0f});
  // The token was created before its body, so the link is set by hand.
  coin.body = &body;
  Seconds(1.0);
  EXPECT_EQ(PrefManager::GetMoney(), 9);
  (void)canon;
}

}  // namespace
