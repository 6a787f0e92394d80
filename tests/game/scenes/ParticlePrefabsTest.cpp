/*
 * Plays the registered particle prefabs and checks how long they live, how they react to their
 * emission rate and whether they reach the screen. Each test registers the prefabs in a new
 * engine, spawns a copy and steps time in frames of a sixtieth of a second, so durations can be
 * read off frame counts. Two tests count live particles over all systems of an effect; the last
 * one adds a camera and a headless renderer and counts changed pixels instead.
 */
#include "scenes/ParticlePrefabs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/types/ParticleType.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "support/EngineFixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Kept by hand: a new particle type is covered only once it is added here.
const std::vector<ParticleType> kTypes = {
    ParticleType::Default, ParticleType::ChibiPopParticle, ParticleType::BulletExplosionBlue,
    ParticleType::MagicBuffBlue, ParticleType::MagicPillarBlastBlue};

class ParticlePrefabsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ParticlePrefabs::Register(Eng().prefabs());
  }

  // A copy played as the game plays it: activated at scale 2.
  engine::GameObject& Spawn(std::string_view name, glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject* root = Eng().prefabs().Get(name).Instantiate();
    EXPECT_NE(root, nullptr) << name;
    root->transform().SetPosition(position);
    root->transform().SetLocalScale(glm::vec3(2.0f));
    return *root;
  }

  // Sums over the systems in the effect's hierarchy, so a burst split among several children is
  // judged as one effect.
  static std::size_t Live(const engine::GameObject& root) {
    std::size_t n = 0;
    for (auto* s : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
      n += s->ParticleCount();
    }
    return n;
  }
};

TEST_F(ParticlePrefabsTest, EveryTypeHasAOneShotThatFinishesBeforeItIsTakenBack) {
  for (ParticleType type : kTypes) {
    const std::string name = ParticleTypeName(type);
    ASSERT_TRUE(Eng().prefabs().Has(name)) << name;
    engine::GameObject& root = Spawn(name);
    // The copy keeps the bare prefab name, with no suffix for being a copy.
    EXPECT_EQ(root.Name(), name);
    auto* system = root.GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr) << name << ": the system sits on the root";
    for (auto* s : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
      EXPECT_FALSE(s->main.looping) << name << "/" << s->gameObject().Name();
      EXPECT_TRUE(s->main.playOnAwake) << name << "/" << s->gameObject().Name();
      // The cannon's own effects play behind it, every other one over the playfield.
      const bool canonEffect =
          type == ParticleType::MagicBuffBlue || type == ParticleType::MagicPillarBlastBlue;
      EXPECT_EQ(s->SortingOrder(),
                canonEffect ? ParticlePrefabs::kBehindCanonOrder : ParticlePrefabs::kSortingOrder)
          << name;
    }
    // Tracks the peak, because a one-shot is empty again by the time the loop ends.
    std::size_t most = 0;
    // Negative means not finished yet, and it also keeps the loop running.
    double finished = -1.0;
    // At most 180 frames, which is 3 s. The loop ends on the first frame where neither the root
    // system nor its children are alive: frame 90 gives 1.5 s.
    for (int frame = 1; frame <= 180 && finished < 0.0; ++frame) {
      Frames(1, kFrame);
      most = std::max(most, Live(root));
      if (!system->IsAlive(true)) finished = frame * kFrame;
    }
    EXPECT_GE(most, 5u) << name << " shows something";
    // Needed beside the upper limit, since the -1 of an effect that never finished would pass that
    // one. Frame 149, at about 2.48 s, is the last that passes both.
    EXPECT_GT(finished, 0.0) << name << " is still alive after 3 s";
    EXPECT_LT(finished, 2.5) << name;
    World().DestroyImmediate(root);
  }
}

TEST_F(ParticlePrefabsTest, TheFireRateFlameScalesWithItsRateMultipliers) {
  engine::GameObject& root = Spawn(ParticlePrefabs::kFireRate);
  const auto systems = root.GetComponentsInChildren<engine::ParticleSystem>(true);
  ASSERT_GE(systems.size(), 2u);
  for (auto* s : systems) {
    EXPECT_TRUE(s->main.looping);
    EXPECT_FLOAT_EQ(s->emission.rateOverTimeMultiplier, 1.0f) << "the full-bar value";
    // Set before any frame has run since the spawn, so the count after one second shows what a
    // zero rate emits.
    s->emission.rateOverTimeMultiplier = 0.0f;
  }
  Seconds(1.0, kFrame);
  EXPECT_EQ(Live(root), 0u) << "an empty bar shows no flame";

  // Clears what the previous run left, so the count is what this multiplier alone emitted.
  auto measure = [&](float multiplier) {
    for (auto* s : systems) {
      s->Clear(false);
      s->emission.rateOverTimeMultiplier = multiplier;
    }
    Seconds(0.3, kFrame);  // shorter than any flame's life: nothing has died yet
    return Live(root);
  };
  const std::size_t half = measure(0.5f);
  const std::size_t full = measure(1.0f);
  EXPECT_GT(half, 0u);
  // Twice the rate should give twice the particles, give or take three: 10 at half allows 17 to 23
  // at full.
  EXPECT_NEAR(static_cast<double>(full), 2.0 * static_cast<double>(half), 3.0);
}

TEST_F(ParticlePrefabsTest, TheBarrelExplosionDrawsOnTheDarkPlayfield) {
  auto& render = Eng().AddSystem<engine::RenderSystem>(
      std::make_unique<engine::HeadlessBackend>(glm::vec2(108, 192)));
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(9.6f);
  const engine::Color field{0.08f, 0.10f, 0.14f, 1.0f};
  camera.SetBackgroundColor(field);
  // Converted to bytes like the pixels it is compared with, so an empty frame can differ by
  // nothing.
  const engine::Rgba8 background = engine::Rgba8::From(field);

  // Counts the pixels whose red, green and blue differences add up to more than 24. Being off by 8
  // in each channel is still background; 9, 8 and 8 is a change. Alpha is ignored.
  auto changed = [&] {
    engine::PixelImage image;
    EXPECT_TRUE(render.Backend().ReadPixels(image));
    return std::count_if(image.pixels.begin(), image.pixels.end(), [&](engine::Rgba8 p) {
      return std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                 std::abs(p.b - background.b) >
             24;
    });
  };
  Frames(1, kFrame);
  // The baseline: with nothing drawn yet, later changes can be put down to the blast.
  EXPECT_EQ(changed(), 0);

  Spawn(ParticleTypeName(ParticleType::BulletExplosionBlue));
  // Looks about 0.07 s in, while the blast is still young.
  Frames(4, kFrame);
  EXPECT_GT(changed(), 150) << "the blast shows around the barrel";
  Seconds(3.0, kFrame);
  EXPECT_EQ(changed(), 0) << "and is gone when the manager takes it back";
}

}  // namespace
