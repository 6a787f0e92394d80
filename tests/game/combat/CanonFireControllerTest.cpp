/*
 * Checks how the cannon fires by counting pool requests: each test builds a scene, spawns the
 * cannon and starts the game, then reads what was asked of the bullet pool, mostly through
 * `taken_`. Volleys come either from a direct Fire() call, which tests their shape and bullet
 * kind, or from the firing loop running over simulated seconds, which tests their timing. Table
 * tests call Reopen() first in each case, because powers, the pool record and the engine would
 * otherwise carry over.
 */
#include "combat/CanonFireController.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/CanonController.hpp"
#include "combat/PierceBullet.hpp"
#include "combat/RicochetBullet.hpp"
#include "combat/StandradBullet.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "game/combat/CombatTestFixture.hpp"

namespace {

using combat_testing::CombatTest;
using combat_testing::Taken;

class CanonFireTest : public CombatTest {
 protected:
  // Set powers before calling this but after Reopen(), which replaces them with fresh ones. The
  // scene has to be built first because it creates the pool and assigns the hook that hands out
  // bullets.
  CanonFireController& StartedFire() {
    BuildScene();
    CanonController& canon = BuildCanon();
    StartGame();
    return *canon.canonFireController;
  }
  static glm::vec3 Muzzle(const CanonFireController& fire) {
    return fire.firePoint->transform().Position();
  }
};

TEST_F(CanonFireTest, VolleyIsCentredOnTheMuzzleAndFansOutByTheAnglePower) {
  struct Case {
    std::string name;
    float multiShot;
    float angle;
    std::vector<float> lateral;  // offsets along world right, first bullet first
    std::vector<float> aim;      // sideways aim offsets at 100 units
  };
  // Neighbouring bullets sit 0.3 apart and their aims differ by the angle power, both centred on
  // zero: bullet i of n gets ((n - 1) / 2 - i) times the step. For two bullets at angle 4, bullet
  // 0 gets 0.5 * 0.3 = 0.15 sideways and 0.5 * 4 = 2 of aim.
  const std::vector<Case> cases = {
      {"1.9 truncates to one bullet, straight up", 1.9f, 4.0f, {0.0f}, {0.0f}},
      {"two bullets, angle 4", 2.0f, 4.0f, {0.15f, -0.15f}, {2.0f, -2.0f}},
      {"three bullets, angle 10", 3.0f, 10.0f, {0.3f, 0.0f, -0.3f}, {10.0f, 0.0f, -10.0f}},
      {"below one: no bullet", 0.9f, 4.0f, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    powers_.Set(UpgradeType::MultiShot, c.multiShot);
    powers_.Set(UpgradeType::Angle, c.angle);
    CanonFireController& fire = StartedFire();
    const glm::vec3 muzzle = Muzzle(fire);
    taken_.clear();
    fire.Fire();
    // This must stop the test on a mismatch, since the loop indexes `lateral` and `aim` by bullet
    // number and a surplus bullet would read past their end.
    ASSERT_EQ(taken_.size(), c.lateral.size());
    for (std::size_t i = 0; i < taken_.size(); ++i) {
      SCOPED_TRACE("bullet " + std::to_string(i));
      const engine::Transform& bullet = taken_[i].object->transform();
      EXPECT_NEAR(bullet.Position().x - muzzle.x, c.lateral[i], 1e-4f);
      EXPECT_NEAR(bullet.Position().y, muzzle.y, 1e-4f);
      const glm::vec3 forward = bullet.Forward();
      // Scaling the direction until its vertical part is 100 recovers the sideways aim offset: an
      // aim of (2, 100) normalises to about (0.02, 0.9998), and the ratio times 100 is 2 again.
      EXPECT_NEAR(forward.x / forward.y * 100.0f, c.aim[i], 1e-3f);
      EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
      const glm::vec2 velocity =
          taken_[i].object->GetComponent<BulletBase>()->body->LinearVelocity();
      // Speed is 60 units per second along the bullet's own direction, so an outer bullet of the
      // fan is as fast as the middle one. No frame runs after Fire(), so the velocity must already
      // be set when it returns.
      EXPECT_NEAR(velocity.x, forward.x * 60.0f, 1e-3f);
      EXPECT_NEAR(velocity.y, forward.y * 60.0f, 1e-3f);
    }
    // The volley kicks the barrel whether or not a bullet left.
    EXPECT_EQ(fire.canonAnimator->CurrentClip(), "Fire");
  }
}

TEST_F(CanonFireTest, RicochetWinsOverPiercingWhichWinsOverStandard) {
  struct Case {
    std::string name;
    bool ricochet;
    bool piercing;
    PoolType kind;
  };
  const std::vector<Case> cases = {
      {"no kind perk", false, false, PoolType::StandardBullet},
      {"piercing", false, true, PoolType::PierceBullet},
      {"ricochet", true, false, PoolType::RicochetBullet},
      {"both", true, true, PoolType::RicochetBullet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    // Three bullets show that the kind applies to the whole volley and not just to its first
    // bullet.
    powers_.Set(UpgradeType::MultiShot, 3.0f);
    if (c.ricochet) powers_.Obtain(UpgradeType::Ricochet);
    if (c.piercing) powers_.Obtain(UpgradeType::Piercing);
    CanonFireController& fire = StartedFire();
    taken_.clear();
    fire.Fire();
    ASSERT_EQ(taken_.size(), 3u);
    for (const Taken& t : taken_) {
      EXPECT_EQ(t.type, c.kind);
      const BulletBase* bullet = t.object->GetComponent<BulletBase>();
      // The requested pool type and the component class are checked separately: a pool filled from
      // the wrong template would satisfy the type check but fail these casts.
      EXPECT_EQ(dynamic_cast<const RicochetBullet*>(bullet) != nullptr,
                c.kind == PoolType::RicochetBullet);
      EXPECT_EQ(dynamic_cast<const PierceBullet*>(bullet) != nullptr,
                c.kind == PoolType::PierceBullet);
      EXPECT_EQ(dynamic_cast<const StandradBullet*>(bullet) != nullptr,
                c.kind == PoolType::StandardBullet);
    }
  }
}

TEST_F(CanonFireTest, VolleysComeEveryIntervalFromTheStartStopOnFailAndGoOnAfterWin) {
  struct Case {
    std::string name;
    int end;  // 0 none, 1 win, 2 fail
    std::size_t afterEnd;
  };
  const std::vector<Case> cases = {
      {"the level goes on", 0, 4},
      {"after GameWin volleys keep coming", 1, 4},
      {"after GameFail none", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    powers_.Set(UpgradeType::FireRate, 0.5f);
    BuildScene();
    BuildCanon();
    // Waits twice the 0.5 s interval, so a loop that ran before GameStart would have fired by now.
    Seconds(1.0);
    EXPECT_TRUE(taken_.empty()) << "nothing before the start";
    StartGame();
    // The samples at 0.45, 0.55 and 1.05 s after the start bracket the volleys due at 0.5 and 1.0
    // s, leaving 0.05 s of slack for rounding to whole frames.
    Seconds(0.45);
    EXPECT_EQ(taken_.size(), 0u);
    Seconds(0.1);
    EXPECT_EQ(taken_.size(), 1u);
    Seconds(0.5);
    EXPECT_EQ(taken_.size(), 2u);
    if (c.end == 1) GameManager::Instance()->GameWin.Invoke();
    if (c.end == 2) GameManager::Instance()->GameFail.Invoke();
    Seconds(2.0);
    // These 2 s run from 1.05 to 3.05 s after the start and cover the volleys due at 1.5, 2.0, 2.5
    // and 3.0 s, hence four more unless the level failed.
    EXPECT_EQ(taken_.size(), 2u + c.afterEnd);
  }
}

// Asks for another scene during the Update of the frame in which the game clock reaches `at`,
// as the end panel's retry and next buttons do.
class LeaveSceneAt : public engine::Component {
 public:
  double at = 0.0;
  void Update() override {
    // Game time stays past `at` in later frames, so the flag is what keeps the request to a single
    // one.
    if (asked_ || engine::Time::GameTime() < at) return;
    asked_ = true;
    engine::Engine::Instance().scenes().LoadScene("Elsewhere");
  }

 private:
  bool asked_ = false;
};

TEST_F(CanonFireTest, NoVolleyInTheFrameThatLeavesTheScene) {
  Eng().scenes().Register("Elsewhere", 9, [] {});
  powers_.Set(UpgradeType::FireRate, 0.5f);
  BuildScene();
  BuildCanon();
  StartGame();
  // The scene change is requested at the same game time as the first volley falls due, 0.5 s after
  // the start. Running 0.6 s then passes that moment, so a volley that slipped through would be
  // recorded.
  engine::GameObject::Create("Leaver").AddComponent<LeaveSceneAt>().at =
      engine::Time::GameTime() + 0.5;
  Seconds(0.6);
  EXPECT_TRUE(taken_.empty()) << "the volley due as the scene is left is not fired";
}

TEST_F(CanonFireTest, AFireRatePerkChangesTheIntervalFromTheNextWait) {
  struct Case {
    std::string name;
    UpgradeType perk;
    std::vector<double> volleys;  // times after the start
  };
  // The perk arrives at 0.5 s, in the middle of a 1 s wait that keeps its length, so the first
  // volley still comes at 1.0 and only later waits last 0.25 s. With another perk the old interval
  // stays in use, and the second volley would be due at 2.0, after the run ends at 1.9.
  const std::vector<Case> cases = {
      {"FireRate re-reads the interval", UpgradeType::FireRate, {1.0, 1.25, 1.5, 1.75}},
      {"another perk does not", UpgradeType::AttackPower, {1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    BuildScene();
    BuildCanon();
    StartGame();
    const double start = engine::Time::GameTime();
    std::vector<double> times;
    // Replaces the recording hook, so it must come after BuildScene(), which assigns its own. It
    // still spawns from the real pool because the firing code works on the object returned.
    ActionManager::GetItemFromPool.Assign([&](PoolType type, glm::vec3 at, engine::Transform* p) {
      times.push_back(engine::Time::GameTime() - start);
      return pool_->SpawnFromPool(type, at, p);
    });
    Seconds(0.5);
    // The FireRate power changes in both cases; only the perk announced on the next line differs.
    // This separates reacting to the event from reading the power before every wait.
    powers_.Set(UpgradeType::FireRate, 0.25f);
    ActionManager::Upgrade.Invoke(powers_.Perk(c.perk), false);
    Seconds(1.4);
    ASSERT_EQ(times.size(), c.volleys.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
      EXPECT_NEAR(times[i], c.volleys[i], 1.0 / 30.0) << "volley " << i;
    }
  }
}

TEST_F(CanonFireTest, StoppedGameTimeHoldsTheFiringLoop) {
  BuildScene();
  BuildCanon();
  StartGame();
  Seconds(0.6);
  // At this point 0.6 s of the 1 s wait has passed. The 3 s with time stopped must add nothing,
  // and the last 0.5 s brings the wait to 1.1 s, enough for exactly one volley.
  engine::Time::SetTimeScale(0.0f);
  Seconds(3.0);
  EXPECT_TRUE(taken_.empty());
  engine::Time::SetTimeScale(1.0f);
  Seconds(0.5);
  EXPECT_EQ(taken_.size(), 1u);
}

}  // namespace
