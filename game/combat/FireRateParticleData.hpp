#pragma once

#include "engine/core/Handle.hpp"
#include "engine/particles/ParticleSystem.hpp"

// One fire-rate effect of the bar: the particle system whose emission settings the bar drives,
// and the emission rate multiplier authored on it (its value at a full bar).
struct FireRateParticleData {
  engine::Handle<engine::ParticleSystem> particleEmissionModule;
  float emissionRateOverTime = 0.0f;
};
