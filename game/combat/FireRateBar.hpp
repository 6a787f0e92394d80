#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "combat/FireRateParticleData.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"

// Shows the speed multiplier as a filling bar with effects that grow with it. On creation it
// records each effect's authored emission rate multiplier (its full-bar rate), turns every effect
// down to 0 and subscribes to ActionManager::OnSpeedChanged. Each change sets the fill to
// (value - border.x) / (border.y - border.x) (the image keeps it within 0..1) and every effect's
// rate multiplier to fill x its recorded rate.
class FireRateBar final : public engine::Component {
 public:
  // Authored.
  engine::Handle<engine::Image> fillImage;
  std::vector<engine::Handle<engine::ParticleSystem>> fireRateParticles;
  // Built on creation, one per effect.
  std::vector<FireRateParticleData> fireRateParticleData;

  void OnFireRateSpeedChanged(float currentValue, glm::vec2 border);
  void SetParticleEmission(float value);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
