/*
 * Maps a value within its borders to a fill between 0 and 1 and applies it to the image and the
 * particle effects. Awake records the authored rates that every later change scales from.
 */
#include "combat/FireRateBar.hpp"

#include <algorithm>

#include "core/hub/ActionManager.hpp"

void FireRateBar::Awake() {
  fireRateParticleData.clear();
  fireRateParticleData.reserve(fireRateParticles.size());
  for (const auto& handle : fireRateParticles) {
    const engine::ParticleSystem* system = handle.Get();
    fireRateParticleData.push_back(
        {handle, system != nullptr ? system->emission.rateOverTimeMultiplier : 0.0f});
  }
  // Must follow the recording loop, otherwise the stored full-bar rates would all be 0.
  SetParticleEmission(0.0f);
  ActionManager::OnSpeedChanged.Add(this, &FireRateBar::OnFireRateSpeedChanged);
}

void FireRateBar::OnDestroy() {
  ActionManager::OnSpeedChanged.Remove(this, &FireRateBar::OnFireRateSpeedChanged);
}

void FireRateBar::OnFireRateSpeedChanged(float currentValue, glm::vec2 border) {
  const float width = border.y - border.x;
  // Equal borders leave no range to fill: the only value there is counts as full.
  const float fill =
      width != 0.0f ? std::clamp((currentValue - border.x) / width, 0.0f, 1.0f) : 1.0f;
  if (engine::Image* image = fillImage.Get()) image->SetFillAmount(fill);
  SetParticleEmission(fill);
}

void FireRateBar::SetParticleEmission(float value) {
  for (const FireRateParticleData& data : fireRateParticleData) {
    if (engine::ParticleSystem* system = data.particleEmissionModule.Get()) {
      // Scales the recorded rate, not the current one, so changes do not compound and an effect
      // can recover from 0: a recorded 40 at fill 0.5 gives 20.
      system->emission.rateOverTimeMultiplier = value * data.emissionRateOverTime;
    }
  }
}
