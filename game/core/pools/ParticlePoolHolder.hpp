#pragma once

#include "engine/core/Component.hpp"

// Marks the scene object "ParticlePool" that holds idle particle effect copies, and owns the
// particle manager's delayed returns (Component::Invoke): they end with the holder when the scene
// unloads, so no return ever runs against a dead scene.
class ParticlePoolHolder final : public engine::Component {};
