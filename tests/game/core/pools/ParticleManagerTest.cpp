/*
 * Exercises Halvex::ParticleManager, which lends out copies of effect templates and takes them
 * back after a set time. A request takes an idle copy of the type from particlePool, or builds
 * one, then places, scales and starts it; when its time is up, the copy is parked inactive under
 * the holder. Initialize has to run first, because it makes the holder and empties the list. The
 * tests drive time with Frames and Seconds, and what they expect of returned copies depends on
 * whether pooling is compiled in.
 */
#include "core/pools/ParticleManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/hub/ActionManager.hpp"
#include "core/pools/ParticlePoolHolder.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/registry/ScriptableAssets.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Material.hpp"
#include "game/GameTestFixture.hpp"
#include "support/EngineFixture.hpp"
#include "util/Log.hpp"

namespace {

#if defined(BS_DISABLE_POOLING) && BS_DISABLE_POOLING
// Follows the build switch, which counts as set only when it is defined and not zero.
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and has to
// leave the test itself.
#define SKIP_WITHOUT_POOLING() \
  if (!kPooling) GTEST_SKIP() << "reuse is switched off by BS_DISABLE_POOLING"

// One step is about 0.017 s, so a return that lands a frame late still falls within the margins of
// 0.1 s that the timing tests leave.
constexpr float kFrame = 1.0f / 60.0f;
// Neither 1 nor the 2 that callers ask for, so a kept template scale can be told from a default
// and from a requested one. The angle is chosen the same way, away from 0 and 90.
const glm::vec3 kTemplateScale{0.5f, 0.5f, 0.5f};
constexpr float kTemplateAngle = 30.0f;

// Test templates: "BulletExplosionBlue" (plays on activation, with a child system) and
// "MagicBuffBlue" (waits to be played); both authored at scale 0.5 and turned 30 degrees.
// `built` counts the copies made.
void RegisterTemplates(engine::PrefabRegistry& prefabs, int& built) {
  auto make = [&built](const std::string& name, bool playOnAwake) {
    // The name and the flag are copied into the builder, since the parameters of make are gone by
    // the time it runs. The counter is held by reference and must outlive the last build.
    return [&built, name, playOnAwake](engine::Transform* parent) -> engine::GameObject& {
      ++built;
      engine::GameObject& root = engine::GameObject::Create(name, parent);
      root.transform().SetLocalScale(kTemplateScale);
      root.transform().SetLocalEulerAngles({0.0f, 0.0f, kTemplateAngle});
      auto& system = root.AddComponent<engine::ParticleSystem>();
      system.main.playOnAwake = playOnAwake;
      system.main.looping = false;
      system.main.duration = 0.5f;
      system.main.startLifetime = 0.5f;
      // With no steady emission all particles come from the burst, which makes the count of five
      // exact.
      system.emission.rateOverTime = 0.0f;
      system.emission.bursts = {{0.0f, 5, 5, 1, 0.01f}};
      // The name lets the colour test tell this material from one that the manager gives to a
      // copy.
      system.SetSharedMaterial(engine::Material::Create("Template", engine::Color::kWhite));
      // A child system shows whether starting the root also starts what hangs below it.
      engine::GameObject& child = engine::GameObject::Create("Sparks", &root.transform());
      auto& sparks = child.AddComponent<engine::ParticleSystem>();
      sparks.main.playOnAwake = playOnAwake;
      sparks.emission.rateOverTime = 0.0f;
      return root;
    };
  };
  prefabs.Register("BulletExplosionBlue", make("BulletExplosionBlue", true));
  prefabs.Register("MagicBuffBlue", make("MagicBuffBlue", false));
}

class ParticleManagerTest : public testing_support::EngineFixture {
 protected:
  // The templates are registered before Get asks for them by name. The manager belongs to the
  // fixture and not to a scene, so a reload leaves it alive with whatever its list holds.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterTemplates(Eng().prefabs(), built_);
    manager_ = std::make_unique<Halvex::ParticleManager>();
    manager_->particles = {Eng().prefabs().Get("BulletExplosionBlue"),
                           Eng().prefabs().Get("MagicBuffBlue")};
    manager_->Initialize();
  }
  void TearDown() override {
    // The manager goes first, while the engine that its handles refer to is still there.
    manager_.reset();
    EngineFixture::TearDown();
  }

  // The callers' request: scale 2, no rotation, no parent, back after three seconds.
  engine::ParticleSystem* Play(ParticleType type = ParticleType::BulletExplosionBlue,
                               float destroyTime = 3.0f) {
    return manager_->GetParticle(type, {1.0f, 2.0f, 0.0f}, glm::vec3(2.0f), glm::vec3(0.0f),
                                 nullptr, destroyTime);
  }

  // Counts by type, because particlePool is a single list for all types.
  std::size_t Idle(ParticleType type) const {
    std::size_t n = 0;
    for (const ParticlePool& entry : manager_->particlePool) n += entry.particleType == type;
    return n;
  }

  int built_ = 0;
  std::unique_ptr<Halvex::ParticleManager> manager_;
};

TEST_F(ParticleManagerTest, InitializeMakesAFreshHolderAndForgetsIdleCopies) {
  engine::Transform* first = manager_->PoolParent();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().Name(), "ParticlePool");
  EXPECT_NE(first->gameObject().GetComponent<ParticlePoolHolder>(), nullptr);
  manager_->CreateParticle(ParticleType::BulletExplosionBlue);
  ASSERT_EQ(manager_->particlePool.size(), 1u);

  // The second call does not carry the parked copy over to the new holder; the list simply starts
  // again from nothing.
  manager_->Initialize();
  EXPECT_TRUE(manager_->particlePool.empty());
  EXPECT_NE(manager_->PoolParent(), first) << "a new holder each time";
}

// A parked copy has to be inactive: this template plays on activation and would otherwise show in
// the scene before anyone asked for it.
TEST_F(ParticleManagerTest, CreateParticleParksAnInactiveCopyUnderTheHolder) {
  manager_->CreateParticle(ParticleType::BulletExplosionBlue);
  ASSERT_EQ(manager_->particlePool.size(), 1u);
  const ParticlePool& entry = manager_->particlePool[0];
  EXPECT_EQ(entry.particleType, ParticleType::BulletExplosionBlue);
  engine::GameObject* copy = entry.particle.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "BulletExplosionBlue");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->transform().Parent(), manager_->PoolParent());

  const ParticlePool taken = manager_->GetParticle(ParticleType::BulletExplosionBlue);
  EXPECT_EQ(taken, entry);
  EXPECT_TRUE(manager_->particlePool.empty()) << "taking removes the entry";
  const ParticlePool fresh = manager_->GetParticle(ParticleType::BulletExplosionBlue);
  EXPECT_TRUE(fresh.particle.IsAlive()) << "an empty list makes a copy";
  EXPECT_FALSE(fresh == taken);
}

TEST_F(ParticleManagerTest, PlaysTheEffectWhereAsked) {
  struct Case {
    ParticleType type;
    std::string what;
  };
  // The two types cover both ways to start: one system starts by itself when its object is
  // activated, the other stays still until it is told to play.
  for (const Case& c : std::vector<Case>{{ParticleType::BulletExplosionBlue, "plays on activation"},
                                         {ParticleType::MagicBuffBlue, "played by the manager"}}) {
    engine::GameObject& parent = engine::GameObject::Create("Parent");
    // Moved off the origin to show that the requested position is in world space: (4, 5, 0) under
    // a parent at (-3, 0, 0) means a local position of (7, 5, 0).
    parent.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    engine::ParticleSystem* system = manager_->GetParticle(
        c.type, {4.0f, 5.0f, 0.0f}, glm::vec3(2.0f), glm::vec3(0.0f), &parent.transform(), 3.0f);
    ASSERT_NE(system, nullptr) << c.what;
    EXPECT_TRUE(system->gameObject().ActiveInHierarchy()) << c.what;
    EXPECT_EQ(system->transform().Parent(), &parent.transform()) << c.what;
    EXPECT_EQ(system->transform().Position(), glm::vec3(4.0f, 5.0f, 0.0f)) << c.what;
    EXPECT_TRUE(system->IsPlaying()) << c.what;
    auto* child =
        system->transform().GetChild(0).gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(child->IsPlaying()) << c.what << ": children play too";
    // The burst is set for time 0 but needs a step of the simulation before its particles exist.
    Frames(1, kFrame);
    EXPECT_EQ(system->ParticleCount(), 5u) << c.what << ": the burst came out";
  }
}

TEST_F(ParticleManagerTest, ZeroScaleOrRotationKeepsTheCopysOwn) {
  struct Case {
    std::string what;
    glm::vec3 scale;
    glm::vec3 rotation;
    glm::vec3 expectedScale;
    float expectedAngle;
  };
  // A vector of zeros means "keep what the copy has", with a small tolerance, so 1e-6 on each axis
  // still counts as zero. The vector is judged as a whole: {0, 3, 0} counts as set, and its zeros
  // are applied too. Scale and rotation are decided separately, so in the last case the angle goes
  // from 30 to 90 while the scale stays at 0.5.
  const std::vector<Case> cases = {
      {"both zero", glm::vec3(0.0f), glm::vec3(0.0f), kTemplateScale, kTemplateAngle},
      {"below the zero test", glm::vec3(1e-6f), glm::vec3(0.0f, 0.0f, 5e-6f), kTemplateScale,
       kTemplateAngle},
      {"scale 2", glm::vec3(2.0f), glm::vec3(0.0f), glm::vec3(2.0f), kTemplateAngle},
      {"one axis is enough",
       {0.0f, 3.0f, 0.0f},
       glm::vec3(0.0f),
       {0.0f, 3.0f, 0.0f},
       kTemplateAngle},
      {"rotation set", glm::vec3(0.0f), {0.0f, 0.0f, 90.0f}, kTemplateScale, 90.0f},
  };
  for (const Case& c : cases) {
    manager_->Initialize();  // fresh copies, as authored
    engine::ParticleSystem* system = manager_->GetParticle(
        ParticleType::BulletExplosionBlue, glm::vec3(0.0f), c.scale, c.rotation, nullptr, 3.0f);
    ASSERT_NE(system, nullptr) << c.what;
    const glm::vec3 scale = system->transform().LocalScale();
    EXPECT_NEAR(glm::length(scale - c.expectedScale), 0.0f, 1e-5f)
        << c.what << ": scale " << scale.x << ", " << scale.y << ", " << scale.z;
    EXPECT_NEAR(system->transform().EulerAngles().z, c.expectedAngle, 1e-3f) << c.what;
  }
}

TEST_F(ParticleManagerTest, MissingTemplatesPlayNothing) {
  // Named types without a template and a value cast from a plain number must all end the same way,
  // with null and an unchanged list.
  for (ParticleType type : {ParticleType::Default, ParticleType::ChibiPopParticle,
                            ParticleType::MagicPillarBlastBlue, static_cast<ParticleType>(77)}) {
    EXPECT_EQ(Play(type), nullptr) << ParticleTypeName(type);
  }
  EXPECT_TRUE(manager_->particlePool.empty());
  EXPECT_EQ(built_, 0) << "no copy is made for a type without a template";
  // This overload returns an entry by value and so cannot answer null. A missing template shows as
  // a dead handle, while the entry keeps the type that was asked for.
  const ParticlePool none = manager_->GetParticle(ParticleType::Default);
  EXPECT_FALSE(none.particle.IsAlive());
  EXPECT_EQ(none.particleType, ParticleType::Default);
}

TEST_F(ParticleManagerTest, TheEffectGoesBackAfterItsDestroyTime) {
  engine::ParticleSystem* system = Play(ParticleType::BulletExplosionBlue, 1.5f);
  ASSERT_NE(system, nullptr);
  engine::GameObject& copy = system->gameObject();
  // 1.4 s is just short of the 1.5 s asked for, and 1.4 + 0.2 = 1.6 s is just past it, so the
  // return is pinned between the two checks.
  Seconds(1.4, kFrame);
  EXPECT_TRUE(copy.ActiveSelf());
  EXPECT_EQ(Idle(ParticleType::BulletExplosionBlue), 0u);
  Seconds(0.2, kFrame);
  // Without reuse the copy is destroyed, so neither copy nor system may be touched on this path;
  // only the list is looked at.
  if (!kPooling) {
    Frames(1, kFrame);
    EXPECT_TRUE(manager_->particlePool.empty()) << "without pooling the copy is destroyed";
    return;
  }
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.transform().Parent(), manager_->PoolParent());
  EXPECT_EQ(Idle(ParticleType::BulletExplosionBlue), 1u);
  EXPECT_EQ(system->ParticleCount(), 0u) << "a parked copy is empty";
}

TEST_F(ParticleManagerTest, TwoEffectsWithinTheReturnTimeUseTwoCopiesAndAThirdReusesOne) {
  SKIP_WITHOUT_POOLING();
  engine::ParticleSystem* first = Play();
  Seconds(1.0, kFrame);
  engine::ParticleSystem* second = Play();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second) << "the first is still out";
  EXPECT_EQ(built_, 2);

  // The first copy went out at t = 0 and is due at 3, the second went out at 1 and is due at 4.
  // This wait ends at 4.1, just after both returns.
  Seconds(3.1, kFrame);
  EXPECT_EQ(Idle(ParticleType::BulletExplosionBlue), 2u);
  engine::ParticleSystem* third = Play();
  EXPECT_TRUE(third == first || third == second);
  // The first copy came back a second earlier, so its entry stands ahead of the other.
  EXPECT_EQ(third, first) << "the copy returned first is taken first";
  EXPECT_EQ(built_, 2) << "nothing new was made";
  EXPECT_EQ(Idle(ParticleType::BulletExplosionBlue), 1u);
}

TEST_F(ParticleManagerTest, ReturnsNeverDoubleAnEntry) {
  SKIP_WITHOUT_POOLING();
  engine::ParticleSystem* system = Play();
  ASSERT_NE(system, nullptr);
  // Play gives only the system, so the entry is put together here; a handle and a type are enough
  // to name a copy for a return.
  const ParticlePool entry{engine::GameObjectHandle(system->gameObject()),
                           ParticleType::BulletExplosionBlue};
  ASSERT_TRUE(entry.particle.IsAlive());
  manager_->ReturnToPool(entry);
  manager_->ReturnToPool(entry);
  EXPECT_EQ(manager_->particlePool.size(), 1u);
  // The 3 s timer started by Play is still pending after the returns by hand, which makes it the
  // third attempt to queue the same copy.
  Seconds(3.5, kFrame);
  EXPECT_EQ(manager_->particlePool.size(), 1u) << "the timed return finds it already idle";
}

// A timer belongs to one use of a copy, not to the copy itself. The first use would end at t = 2,
// but the copy is handed back and lent again at 1, so the second ends at 1 + 2 = 3. The checks at
// 2.5 and 3.1 lie on either side of that end, the first of them after the old timer.
TEST_F(ParticleManagerTest, AnOldTimerDoesNotCutAReusedCopyShort) {
  SKIP_WITHOUT_POOLING();
  engine::ParticleSystem* system = Play(ParticleType::BulletExplosionBlue, 2.0f);
  ASSERT_NE(system, nullptr);
  const ParticlePool entry{engine::GameObjectHandle(system->gameObject()),
                           ParticleType::BulletExplosionBlue};
  Seconds(1.0, kFrame);
  manager_->ReturnToPool(entry);  // back early
  ASSERT_EQ(Play(ParticleType::BulletExplosionBlue, 2.0f), system) << "reused at t = 1";
  Seconds(1.5, kFrame);  // t = 2.5: past the first use's timer
  EXPECT_TRUE(system->gameObject().ActiveSelf()) << "the second use runs its full two seconds";
  Seconds(0.6, kFrame);  // t = 3.1
  EXPECT_FALSE(system->gameObject().ActiveSelf());
  // One entry for one copy, although it came back twice.
  EXPECT_EQ(manager_->particlePool.size(), 1u);
}

TEST_F(ParticleManagerTest, AMaterialColoursTheCopysOwnMaterialOnly) {
  auto tint = engine::Material::Create("Tint", engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
  // Unlike the base colour, so that a mix-up of the two would show.
  tint->SetEmissionColor(engine::Color{0.5f, 0.0f, 0.25f, 1.0f});
  engine::ParticleSystem* system =
      manager_->GetParticle(ParticleType::BulletExplosionBlue, glm::vec3(0.0f), glm::vec3(2.0f),
                            glm::vec3(0.0f), nullptr, 3.0f, tint.get());
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->BaseColor(), tint->BaseColor());
  EXPECT_EQ(system->EmissionColor(), tint->EmissionColor());
  EXPECT_NE(system->SharedMaterial()->Name(), "Template") << "its own copy, not the template's";

  // No time has passed and the tinted copy is still out, so this is a second copy and must show
  // the template's colours.
  engine::ParticleSystem* plain = Play();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->BaseColor(), engine::Color::kWhite) << "another copy is not affected";
  EXPECT_EQ(plain->EmissionColor(), engine::Color::kBlack);
}

TEST_F(ParticleManagerTest, AnIdleCopyThatDiedIsSkipped) {
  manager_->CreateParticle(ParticleType::BulletExplosionBlue);
  // Kills the copy but leaves its entry in the list, now with a dead handle.
  World().DestroyImmediate(*manager_->particlePool[0].particle.Get());
  // Logging is switched on only around the call that should write the line.
  Halvex::Log::SetEnabled(true);
  engine::ParticleSystem* system = Play();
  Halvex::Log::SetEnabled(false);
  ASSERT_NE(system, nullptr) << "a new copy stands in";
  EXPECT_TRUE(console_.Contains("Particle Null "));
  // The dead entry was dropped and the new copy is in use, so nothing is idle.
  EXPECT_TRUE(manager_->particlePool.empty());
}

TEST_F(ParticleManagerTest, AReloadTakesHolderCopiesAndPendingReturnsAlong) {
  Eng().scenes().Register("Field", 0, [] {});
  ASSERT_TRUE(Eng().scenes().LoadSceneNow("Field"));
  // Run again within "Field", so that the holder belongs to this scene and goes when it is
  // reloaded.
  manager_->Initialize();
  engine::ParticleSystem* system = Play();
  ASSERT_NE(system, nullptr);
  // The reload destroys both copies, so they are watched through handles; raw pointers would
  // dangle.
  const engine::Handle<engine::ParticleSystem> out(system);
  manager_->CreateParticle(ParticleType::MagicBuffBlue);
  const engine::GameObjectHandle idle = manager_->particlePool[0].particle;

  Seconds(1.0, kFrame);
  ASSERT_TRUE(Eng().scenes().LoadScene("Field"));
  // The requested load takes effect at the end of a frame, so one has to pass before the checks.
  Frames(1, kFrame);
  EXPECT_FALSE(out.IsAlive());
  EXPECT_FALSE(idle.IsAlive());
  EXPECT_EQ(manager_->PoolParent(), nullptr);
  // The return was due 3 s after the start and the clock now stands past 4 s. Had it still fired,
  // the list would hold two entries instead of one.
  Seconds(3.0, kFrame);  // the old return time passes in the new scene
  EXPECT_EQ(manager_->particlePool.size(), 1u) << "only the dead idle entry of the old scene";

  manager_->Initialize();  // what the next registry does
  EXPECT_TRUE(manager_->particlePool.empty());
  // A request works again only because Initialize has given the surviving manager a holder in the
  // new scene.
  engine::ParticleSystem* again = Play();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsPlaying());
}

// The registry side: an asset in "ScriptableManagers" becomes the hub's particle manager.
class ParticleManagerRegistryTest : public game_testing::GameTest {};

TEST_F(ParticleManagerRegistryTest, TheRegistryInitialisesAndProvidesTheManager) {
  int built = 0;
  RegisterTemplates(Eng().prefabs(), built);
  // The type name, the asset root and the asset file are all set up before the registry is asked
  // for, because it reads them as it wakes.
  ScriptableAssets::RegisterType<Halvex::ParticleManager>("ParticleManager");
  engine::Assets::SetRoot(AssetsDir());
  WriteAsset("ScriptableManagers/ParticleManager",
             R"({"type": "ParticleManager", "particles": ["BulletExplosionBlue", "Nope"]})");

  HalvexManagers* registry = HalvexManagers::Instance();
  ASSERT_NE(registry, nullptr);
  Halvex::ParticleManager* manager = registry->ParticleManager();
  ASSERT_NE(manager, nullptr);
  // The slot works as a provider: invoking it returns the same manager that the registry holds.
  EXPECT_EQ(ActionManager::ParticleManager.Invoke(), manager);
  ASSERT_EQ(manager->particles.size(), 1u) << "unknown template names are left out";
  EXPECT_EQ(manager->particles[0].Name(), "BulletExplosionBlue");
  ASSERT_NE(manager->PoolParent(), nullptr) << "initialised when the registry woke";
  EXPECT_EQ(World().Find("ParticlePool"), &manager->PoolParent()->gameObject());

  EXPECT_NE(manager->GetParticle(ParticleType::BulletExplosionBlue, glm::vec3(0.0f),
                                 glm::vec3(2.0f), glm::vec3(0.0f), nullptr, 3.0f),
            nullptr);
  // "MagicBuffBlue" is registered as a prefab but not listed in the asset, so nothing plays: the
  // manager goes by its own list, not by the prefab registry.
  EXPECT_EQ(manager->GetParticle(ParticleType::MagicBuffBlue, glm::vec3(0.0f), glm::vec3(2.0f),
                                 glm::vec3(0.0f), nullptr, 3.0f),
            nullptr);
}

}  // namespace
