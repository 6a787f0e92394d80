#pragma once

#include <string_view>

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The authored particle effect templates. One template per ParticleType, named after it (what
// the particle manager looks up): "Default", "ChibiPopParticle", "BulletExplosionBlue" (a
// barrel bursting into chunks and sparks), "MagicBuffBlue" (sparkles rising around the cannon),
// "MagicPillarBlastBlue" (a column of light shooting up from under the cannon); and the looping
// fire-rate flame, whose emission rate multiplier is 1 as authored (the full-bar look) for the
// fire-rate bar to scale.
//
// Effects are drawn in world space at sorting order kSortingOrder, above the playfield's
// objects; the cannon's own two (sparkles and pillar) at kBehindCanonOrder, under its parts. The
// one-shot effects finish well within the three seconds after which the manager takes them back,
// and are authored at half their on-screen size because both callers play them at scale 2.
class ParticlePrefabs {
 public:
  ParticlePrefabs() = delete;

  static constexpr std::string_view kFireRate = "FireRateParticle";
  static constexpr int kSortingOrder = 20;
  static constexpr int kBehindCanonOrder = 14;

  static void Register(engine::PrefabRegistry& prefabs);
};
