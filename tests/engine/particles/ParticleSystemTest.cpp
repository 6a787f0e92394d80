/*
 * Drives ParticleSystem inside a running world and checks emission, lifetime, motion, playback
 * control, seeding and storage through its particle list and state queries. Make puts a system
 * with quiet settings on an inactive object, lets the test configure it, then activates it, which
 * starts it unless playOnAwake is off. Tests step time with Seconds or Frames and read the result.
 * New particles appear at the end of a frame, not yet moved or aged, so many tests run a single
 * frame to see them as born.
 */
#include "engine/particles/ParticleSystem.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "support/EngineFixture.hpp"

namespace {

using engine::ParticleBurst;
using engine::ParticleSystem;

constexpr float kFrame = 1.0f / 60.0f;

// Systems are configured on an inactive object and then activated, as a template builder does,
// so that play on awake sees the final settings.
class ParticleSystemTest : public testing_support::EngineFixture {
 protected:
  // The callback runs after the baseline is set, so it can override any of it, the seed included.
  // With playOnAwake left on, the system is already playing when this returns, though no frame has
  // run and no particle exists yet.
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure,
                       engine::GameObject* parent = nullptr, std::string name = "Effect") {
    engine::GameObject& object =
        engine::GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    // Keeps random counts, sizes and directions the same from run to run.
    system.SetRandomSeed(7);
    // A quiet baseline: long-lived particles, no rate, nothing moving unless a case says so.
    system.main.startLifetime = 100.0f;
    system.main.startSpeed = 0.0f;
    system.emission.rateOverTime = 0.0f;
    configure(system);
    object.SetActive(true);
    return system;
  }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountsAtTheirTimes) {
  struct Case {
    std::string what;
    // Each entry reads: time, least count, greatest count, cycles, seconds between cycles.
    std::vector<ParticleBurst> bursts;
    float duration;
    bool looping;
    float seconds;
    int minExpected;
    int maxExpected;
  };
  // Cycles 0.4 s apart fall at 0, 0.4 and 0.8; a duration of 0.5 keeps the first two, so 10
  // particles. The looping system has begun loops at 0, 1 and 2 by 2.5 s, so 3 x 3 = 9. The
  // duration itself is outside the cycle, which is why a burst at 1.0 of 1.0 gives none.
  const std::vector<Case> cases = {
      {"one burst at the start", {{0.0f, 30, 30, 1, 0.01f}}, 5.0f, false, 0.1f, 30, 30},
      {"a count range stays inside it", {{0.0f, 5, 9, 1, 0.01f}}, 5.0f, false, 0.1f, 5, 9},
      {"a later burst has not fired yet",
       {{0.0f, 4, 4, 1, 0.01f}, {0.5f, 6, 6, 1, 0.01f}},
       5.0f,
       false,
       0.25f,
       4,
       4},
      {"a later burst fires on time",
       {{0.0f, 4, 4, 1, 0.01f}, {0.5f, 6, 6, 1, 0.01f}},
       5.0f,
       false,
       0.6f,
       10,
       10},
      {"three cycles a tenth apart", {{0.0f, 5, 5, 3, 0.1f}}, 5.0f, false, 0.35f, 15, 15},
      {"cycles beyond the duration are cut", {{0.0f, 5, 5, 3, 0.4f}}, 0.5f, false, 2.0f, 10, 10},
      {"a burst at the duration never fires", {{1.0f, 5, 5, 1, 0.01f}}, 1.0f, false, 2.0f, 0, 0},
      {"a looping system bursts every loop", {{0.0f, 3, 3, 1, 0.01f}}, 1.0f, true, 2.5f, 9, 9},
  };
  for (const Case& c : cases) {
    ParticleSystem& system = Make([&](ParticleSystem& s) {
      s.main.duration = c.duration;
      s.main.looping = c.looping;
      s.emission.bursts = c.bursts;
    });
    Seconds(c.seconds, kFrame);
    const int count = static_cast<int>(system.ParticleCount());
    EXPECT_GE(count, c.minExpected) << c.what;
    EXPECT_LE(count, c.maxExpected) << c.what;
    // Removed at once, so the systems of earlier rows do not run on beside the next one.
    World().DestroyImmediate(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsRateTimesMultiplierPerSecond) {
  struct Case {
    float rate;
    float multiplier;
    float seconds;
    int expected;
  };
  // Expected is rate x multiplier x seconds, as in 8 x 2.5 x 2 = 40; a zero in either factor emits
  // nothing.
  const std::vector<Case> cases = {
      {20.0f, 1.0f, 1.0f, 20}, {20.0f, 0.5f, 1.0f, 10}, {20.0f, 0.0f, 1.0f, 0},
      {8.0f, 2.5f, 2.0f, 40},  {0.0f, 3.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    ParticleSystem& system = Make([&](ParticleSystem& s) {
      s.emission.rateOverTime = c.rate;
      s.emission.rateOverTimeMultiplier = c.multiplier;
    });
    // Whole frames of a power-of-two step, so the seconds add up exactly.
    Seconds(c.seconds, 1.0f / 64.0f);
    // One particle of slack, since the last one may fall due on the final frame or just after it.
    EXPECT_NEAR(static_cast<int>(system.ParticleCount()), c.expected, 1)
        << "rate " << c.rate << " x " << c.multiplier << " for " << c.seconds << " s";
    World().DestroyImmediate(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, ChangingTheMultiplierWhilePlayingChangesTheRate) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.emission.rateOverTime = 30.0f;
    s.emission.rateOverTimeMultiplier = 0.0f;
  });
  Seconds(1.0, 1.0f / 64.0f);
  EXPECT_EQ(system.ParticleCount(), 0u) << "an empty bar emits nothing";
  // The public field is read while the system plays, so a plain assignment is enough. The silent
  // second must not be made up for at the new rate, which would give about 60 instead of 30.
  system.emission.rateOverTimeMultiplier = 1.0f;
  Seconds(1.0, 1.0f / 64.0f);
  EXPECT_NEAR(static_cast<int>(system.ParticleCount()), 30, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.main.duration = 0.2f;
    s.main.looping = false;
    s.main.startLifetime = 0.5f;
    s.emission.bursts = {{0.0f, 10, 10, 1, 0.01f}};
  });
  // 0.4 s lies between the end of emission at 0.2 and the end of the particles at about 0.5, the
  // stretch where IsEmitting is already false but IsPlaying still true.
  Seconds(0.4, kFrame);
  EXPECT_EQ(system.ParticleCount(), 10u);
  EXPECT_TRUE(system.IsAlive());
  EXPECT_FALSE(system.IsEmitting()) << "past the duration";
  EXPECT_TRUE(system.IsPlaying()) << "a finished emission still plays while particles live";
  Seconds(0.2, kFrame);
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_FALSE(system.IsAlive());
  EXPECT_FALSE(system.IsPlaying()) << "a non-looping system stops once its last particle died";
}

TEST_F(ParticleSystemTest, LifetimeRangeSpreadsDeaths) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    // Two values in braces make a range from which each particle picks its own.
    s.main.startLifetime = {0.2f, 1.0f};
    s.emission.bursts = {{0.0f, 200, 200, 1, 0.01f}};
  });
  Frames(1, kFrame);
  for (const engine::Particle& p : system.Particles()) {
    EXPECT_GE(p.lifetime, 0.2f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  // By about 0.6 s the lower half of the range from 0.2 to 1.0 has run out, leaving roughly 100 of
  // 200. The limits of 50 and 150 allow for an uneven draw.
  Seconds(0.6, kFrame);
  EXPECT_GT(system.ParticleCount(), 50u);
  EXPECT_LT(system.ParticleCount(), 150u) << "about half the range has passed";
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndClearRemovesThem) {
  // Returns a pointer because a plain auto return type drops references and would ask for a copy
  // of the component.
  auto make = [&] {
    return &Make([](ParticleSystem& s) {
      s.main.startLifetime = 0.5f;
      s.emission.rateOverTime = 40.0f;
    });
  };

  ParticleSystem* stopped = make();
  // At 40 a second this gives about 10 particles, none of them near its 0.5 s lifetime yet.
  Seconds(0.25, kFrame);
  const std::size_t before = stopped->ParticleCount();
  ASSERT_GT(before, 5u);
  stopped->Stop();
  EXPECT_FALSE(stopped->IsPlaying());
  EXPECT_FALSE(stopped->IsEmitting());
  EXPECT_TRUE(stopped->IsAlive()) << "live particles carry on";
  // Stop itself removes nothing; the count falls only as lifetimes run out in later frames.
  EXPECT_EQ(stopped->ParticleCount(), before);
  Frames(3, kFrame);
  EXPECT_LE(stopped->ParticleCount(), before) << "no new particles after Stop";
  EXPECT_GT(stopped->ParticleCount(), 0u);
  // With the three frames before, 0.65 s have passed since Stop, longer than even the youngest
  // particle lives.
  Seconds(0.6, kFrame);
  EXPECT_EQ(stopped->ParticleCount(), 0u);
  EXPECT_FALSE(stopped->IsAlive());

  ParticleSystem* cleared = make();
  Seconds(0.25, kFrame);
  // The first argument includes the children, the second also discards live particles, so the
  // system is empty without another frame.
  cleared->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(cleared->ParticleCount(), 0u);
  EXPECT_FALSE(cleared->IsAlive());

  ParticleSystem* emitting = make();
  Seconds(0.25, kFrame);
  emitting->Clear();
  EXPECT_EQ(emitting->ParticleCount(), 0u);
  EXPECT_TRUE(emitting->IsPlaying()) << "Clear leaves emission alone";
  Seconds(0.25, kFrame);
  EXPECT_GT(emitting->ParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, PlayAfterStopStartsANewCycleWithItsBursts) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.main.looping = false;
    s.main.duration = 1.0f;
    s.emission.bursts = {{0.0f, 4, 4, 1, 0.01f}};
  });
  Seconds(0.5, kFrame);
  EXPECT_EQ(system.ParticleCount(), 4u);
  system.Play();
  Frames(2, kFrame);
  // Had Play restarted the cycle, the burst at time 0 would have fired again and left 8.
  EXPECT_EQ(system.ParticleCount(), 4u) << "Play on a playing system changes nothing";
  system.Stop();
  system.Play();
  // The clock is back at zero before any frame runs, which makes the burst at time 0 due once
  // more: 4 old and 4 new particles.
  EXPECT_FLOAT_EQ(system.PlaybackTime(), 0.0f);
  Frames(1, kFrame);
  EXPECT_EQ(system.ParticleCount(), 8u) << "the burst fires again; older particles stay";
}

TEST_F(ParticleSystemTest, PlayWithChildrenReachesTheWholeSubtree) {
  auto quiet = [](ParticleSystem& s) {
    // Off, so that a system here plays only if a Play call reached it.
    s.main.playOnAwake = false;
    s.emission.bursts = {{0.0f, 2, 2, 1, 0.01f}};
  };
  ParticleSystem& root = Make(quiet, nullptr, "Root");
  ParticleSystem& child = Make(quiet, &root.gameObject(), "Child");
  ParticleSystem& grandchild = Make(quiet, &child.gameObject(), "Grandchild");
  // An unrelated object, to catch a Play that spreads beyond the root's own subtree.
  engine::GameObject& other = engine::GameObject::Create("Other");
  other.SetActive(false);
  auto& outsider = other.AddComponent<ParticleSystem>();
  outsider.main.playOnAwake = false;
  other.SetActive(true);

  ASSERT_FALSE(root.IsPlaying());
  root.Play(false);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying()) << "without children only the system itself";
  // No frame has run since Play, so the root holds no particles yet and the total further down is
  // 3 systems x 2.
  root.Stop(false);

  root.Play(true);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_TRUE(grandchild.IsPlaying());
  EXPECT_FALSE(outsider.IsPlaying());
  Frames(1, kFrame);
  EXPECT_EQ(root.ParticleCount() + child.ParticleCount() + grandchild.ParticleCount(), 6u);

  root.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
  child.Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
  // Stopped without clearing, so the grandchild alone keeps its two particles. The root can then
  // report life only if IsAlive(true) looks deeper than its direct children.
  grandchild.Stop(false);
  EXPECT_FALSE(root.IsAlive(false));
  EXPECT_TRUE(root.IsAlive(true)) << "the grandchild's live particles count";
  // The grandchild is already stopped at this point; clearing has to reach it all the same.
  root.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_EQ(grandchild.ParticleCount(), 0u);
  EXPECT_FALSE(root.IsAlive(true));

  root.Play(true);
  Frames(1, kFrame);
  child.Clear(true);
  EXPECT_EQ(child.ParticleCount() + grandchild.ParticleCount(), 0u);
  EXPECT_EQ(root.ParticleCount(), 2u) << "Clear with children does not reach the parent";
}

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsActivationAndDeactivationEmptiesTheSystem) {
  ParticleSystem& system = Make([](ParticleSystem& s) { s.emission.rateOverTime = 30.0f; });
  EXPECT_TRUE(system.IsPlaying()) << "playing from activation";
  Seconds(0.5, kFrame);
  ASSERT_GT(system.ParticleCount(), 0u);
  // Deactivation both stops and empties the system within the call, with no frame in between.
  system.gameObject().SetActive(false);
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_FALSE(system.IsPlaying());
  // Reactivation plays again because playOnAwake is on unless switched off, as the manual system
  // below does.
  system.gameObject().SetActive(true);
  EXPECT_TRUE(system.IsPlaying());

  ParticleSystem& manual = Make([](ParticleSystem& s) { s.main.playOnAwake = false; });
  EXPECT_FALSE(manual.IsPlaying());
}

TEST_F(ParticleSystemTest, GameTimeFreezesAtTimeScaleZeroWhileUnscaledRunsOn) {
  auto moving = [](bool unscaled) {
    // Captured by value: the returned callback outlives the parameter.
    return [unscaled](ParticleSystem& s) {
      s.main.useUnscaledTime = unscaled;
      s.main.startSpeed = 2.0f;
      s.main.startLifetime = 1.0f;
      s.emission.rateOverTime = 20.0f;
    };
  };
  ParticleSystem& game = Make(moving(false), nullptr, "Game");
  ParticleSystem& real = Make(moving(true), nullptr, "Real");
  Seconds(0.3, kFrame);
  ASSERT_GT(game.ParticleCount(), 0u);
  // A copy of the particles, since the system goes on updating its own while frames run.
  const std::vector<engine::Particle> gameBefore(game.Particles().begin(), game.Particles().end());
  const std::size_t realBefore = real.ParticleCount();
  // Nothing dies in the 0.6 s up to the comparison, as the lifetime is 1 s, so index 0 is the same
  // particle both times.
  const glm::vec2 realFirst = real.Particles()[0].position;

  engine::Time::SetTimeScale(0.0f);
  Seconds(0.3, kFrame);
  ASSERT_EQ(game.ParticleCount(), gameBefore.size()) << "no emission and no deaths";
  for (std::size_t i = 0; i < gameBefore.size(); ++i) {
    // Compared exactly, because a step of zero time must leave the values untouched and not merely
    // close.
    EXPECT_EQ(game.Particles()[i].position, gameBefore[i].position);
    EXPECT_EQ(game.Particles()[i].age, gameBefore[i].age);
  }
  EXPECT_GT(real.ParticleCount(), realBefore) << "unscaled systems keep emitting";
  EXPECT_NE(real.Particles()[0].position, realFirst) << "and moving";

  engine::Time::SetTimeScale(1.0f);
  Frames(1, kFrame);
  EXPECT_NE(game.Particles()[0].position, gameBefore[0].position);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndDrag) {
  struct Case {
    std::string what;
    float gravity;
    float drag;
    glm::vec2 expectedVelocity;  // after one second, started at (0, 2) by an upward edge
  };
  const float g = 9.81f;
  // Gravity changes the speed by 9.81 x modifier each second, so half gravity ends at 2 - 4.905 =
  // -2.905. Drag decays it exponentially: 2 x e^-1 is about 0.74.
  const std::vector<Case> cases = {
      {"straight on", 0.0f, 0.0f, {0.0f, 2.0f}},
      {"gravity pulls down", 1.0f, 0.0f, {0.0f, 2.0f - g}},
      {"half gravity", 0.5f, 0.0f, {0.0f, 2.0f - 0.5f * g}},
      {"negative gravity floats up", -0.25f, 0.0f, {0.0f, 2.0f + 0.25f * g}},
      {"drag slows down", 0.0f, 1.0f, {0.0f, 2.0f * std::exp(-1.0f)}},
  };
  for (const Case& c : cases) {
    ParticleSystem& system = Make([&](ParticleSystem& s) {
      s.shape.kind = engine::ParticleShape::Kind::Edge;
      // An edge of no length gives one birth point and a fixed upward direction, which leaves
      // nothing random in the expected velocity.
      s.shape.radius = 0.0f;
      s.main.startSpeed = 2.0f;
      s.main.gravityModifier = c.gravity;
      s.main.drag = c.drag;
      s.emission.bursts = {{0.0f, 1, 1, 1, 0.01f}};
    });
    Frames(1, 1.0f / 64.0f);  // born at the end of this frame
    ASSERT_EQ(system.ParticleCount(), 1u) << c.what;
    // 64 steps of 1/64 s add up to exactly one second of motion after the frame of birth.
    Seconds(1.0, 1.0f / 64.0f);
    const engine::Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.velocity.x, c.expectedVelocity.x, 1e-3f) << c.what;
    // Two percent for the error of stepping, plus a fixed part that still leaves room when the
    // target is near zero.
    EXPECT_NEAR(p.velocity.y, c.expectedVelocity.y, 0.02f * std::abs(c.expectedVelocity.y) + 1e-3f)
        << c.what;
    World().DestroyImmediate(system.gameObject());
  }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldParticlesStayBehind) {
  auto still = [](ParticleSystem::SimulationSpace space) {
    return [space](ParticleSystem& s) {
      s.main.simulationSpace = space;
      s.emission.bursts = {{0.0f, 1, 1, 1, 0.01f}};
    };
  };
  ParticleSystem& local = Make(still(ParticleSystem::SimulationSpace::Local), nullptr, "Local");
  ParticleSystem& world = Make(still(ParticleSystem::SimulationSpace::World), nullptr, "World");
  // Moved before the first frame, so both particles are born with the object at (3, 4). The
  // baseline start speed is zero, so neither moves by itself and the second move below is the only
  // thing that could shift them.
  for (ParticleSystem* s : {&local, &world}) s->transform().SetPosition({3.0f, 4.0f, 0.0f});
  Frames(1, kFrame);
  for (ParticleSystem* s : {&local, &world}) s->transform().SetPosition({-5.0f, 0.0f, 0.0f});
  Frames(1, kFrame);
  EXPECT_EQ(local.Particles()[0].position, glm::vec2(0.0f)) << "stored relative to the object";
  EXPECT_EQ(world.Particles()[0].position, glm::vec2(3.0f, 4.0f)) << "stored where it was born";
}

TEST_F(ParticleSystemTest, WorldParticlesTakeTheObjectScaleAtBirth) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    s.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    s.main.startSize = 0.5f;
    s.main.startSpeed = 1.0f;
    s.shape.kind = engine::ParticleShape::Kind::Edge;
    s.shape.radius = 0.0f;
    s.shape.offset = {1.0f, 0.0f};
    s.emission.bursts = {{0.0f, 1, 1, 1, 0.01f}};
  });
  // Placed after activation but before the first frame, in time for the birth that reads the
  // transform. Scale 2 turns size 0.5 into 1 and speed 1 into 2, and puts the particle at x = 1 +
  // 2 x 1 = 3.
  system.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  system.transform().SetPosition({1.0f, 1.0f, 0.0f});
  Frames(1, kFrame);
  ASSERT_EQ(system.ParticleCount(), 1u);
  const engine::Particle& p = system.Particles()[0];
  EXPECT_FLOAT_EQ(p.startSize, 1.0f);
  EXPECT_NEAR(p.position.x, 3.0f, 1e-5f) << "the shape offset is scaled";
  EXPECT_NEAR(p.velocity.y, 2.0f, 1e-5f) << "so is the speed";
}

TEST_F(ParticleSystemTest, CapacityIsFixedAndExtraEmissionIsDropped) {
  ParticleSystem& system = Make([](ParticleSystem& s) {
    // Far below the demand: the burst alone asks for 20, and 100 a second with a 0.5 s lifetime
    // would keep about 50 alive.
    s.main.maxParticles = 12;
    s.main.startLifetime = 0.5f;
    s.emission.rateOverTime = 100.0f;
    s.emission.bursts = {{0.0f, 20, 20, 1, 0.01f}};
  });
  Frames(1, kFrame);
  EXPECT_EQ(system.ParticleCount(), 12u);
  const std::size_t capacity = system.Capacity();
  EXPECT_GE(capacity, 12u);
  // The address is kept as well as the capacity, since storage could be replaced by a block of the
  // same size.
  const engine::Particle* storage = system.Particles().data();
  // Four lifetimes, so particles die and are replaced many times over within the same storage.
  Seconds(2.0, kFrame);
  EXPECT_LE(system.ParticleCount(), 12u);
  EXPECT_EQ(system.Capacity(), capacity) << "a running system does not reallocate";
  EXPECT_EQ(system.Particles().data(), storage);
}

TEST_F(ParticleSystemTest, StartValuesStayInTheirRanges) {
  const engine::Color a{1.0f, 0.0f, 0.0f, 1.0f};
  const engine::Color b{0.0f, 0.0f, 1.0f, 1.0f};
  ParticleSystem& system = Make([&](ParticleSystem& s) {
    s.main.startSize = {0.2f, 0.4f};
    s.main.startRotation = {10.0f, 20.0f};
    s.main.startSpeed = {1.0f, 3.0f};
    s.main.startColor = engine::ParticleColor::Between(a, b);
    s.rotationOverLifetime.angularVelocity = {-90.0f, -45.0f};
    s.emission.bursts = {{0.0f, 100, 100, 1, 0.01f}};
  });
  // A single frame shows the particles as born; later the angular velocity would carry rotations
  // out of 10 to 20.
  Frames(1, kFrame);
  ASSERT_EQ(system.ParticleCount(), 100u);
  bool someRed = false, someBlue = false;
  for (const engine::Particle& p : system.Particles()) {
    EXPECT_GE(p.startSize, 0.2f);
    EXPECT_LE(p.startSize, 0.4f);
    EXPECT_GE(p.rotation, 10.0f);
    EXPECT_LE(p.rotation, 20.0f);
    EXPECT_GE(p.angularVelocity, -90.0f);
    EXPECT_LE(p.angularVelocity, -45.0f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    // One blend factor serves all channels: a quarter of the way from red to blue gives 0.75 +
    // 0.25. Picking each channel separately would break the sum.
    EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-4f) << "a blend of the two colours";
    // An even spread puts about 20 of the 100 beyond 0.8 at either end.
    someRed |= p.startColor.r > 0.8f;
    someBlue |= p.startColor.b > 0.8f;
  }
  EXPECT_TRUE(someRed && someBlue) << "the picks spread over the range";
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameEffect) {
  auto burst = [](std::uint32_t seed) {
    return [seed](ParticleSystem& s) {
      // Replaces the seed that Make has set, so the seed is the only difference between the three
      // systems.
      s.SetRandomSeed(seed);
      s.shape.kind = engine::ParticleShape::Kind::Circle;
      s.main.startSpeed = {1.0f, 4.0f};
      s.emission.bursts = {{0.0f, 20, 20, 1, 0.01f}};
    };
  };
  auto positions = [](const ParticleSystem& s) {
    std::vector<glm::vec2> out;
    for (const engine::Particle& p : s.Particles()) out.push_back(p.position);
    return out;
  };
  ParticleSystem& first = Make(burst(11));
  ParticleSystem& second = Make(burst(11));
  ParticleSystem& other = Make(burst(12));
  Frames(5, kFrame);
  EXPECT_EQ(positions(first), positions(second));
  EXPECT_NE(positions(first), positions(other));

  // Automatic seeds come from the shared generator: a fixed global seed replays them too.
  auto autoSeeded = [&] {
    // Reset before the object exists, so the automatic seed is drawn from the same generator state
    // in both runs.
    engine::Random::InitState(99);
    // Built by hand because Make sets an explicit seed, and this case needs the automatic one.
    engine::GameObject& object = engine::GameObject::Create("Auto");
    object.SetActive(false);
    auto& s = object.AddComponent<ParticleSystem>();
    s.emission.rateOverTime = 0.0f;
    s.emission.bursts = {{0.0f, 10, 10, 1, 0.01f}};
    s.shape.kind = engine::ParticleShape::Kind::Circle;
    object.SetActive(true);
    EXPECT_TRUE(s.UsesAutoRandomSeed());
    Frames(1, kFrame);
    return positions(s);
  };
  EXPECT_EQ(autoSeeded(), autoSeeded());
}

TEST_F(ParticleSystemTest, EmitAddsParticlesEvenWhenStopped) {
  ParticleSystem& system = Make([](ParticleSystem& s) { s.main.playOnAwake = false; });
  // Emit works at once, without a frame and without starting playback.
  system.Emit(7);
  EXPECT_EQ(system.ParticleCount(), 7u);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsAlive());
  Frames(2, kFrame);
  EXPECT_EQ(system.ParticleCount(), 7u) << "stopped systems still age their particles";
}

}  // namespace
