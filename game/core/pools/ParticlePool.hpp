#pragma once

#include "core/types/ParticleType.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

// One copy of a particle effect template known to the particle pool: the copy (a scene object
// holding a particle system; a handle, since the copy dies with its scene) and its type. Two
// entries are the same entry when they name the same copy.
struct ParticlePool {
  engine::GameObjectHandle particle;
  ParticleType particleType = ParticleType::Default;

  friend bool operator==(const ParticlePool& a, const ParticlePool& b) {
    return a.particle == b.particle;
  }
};
