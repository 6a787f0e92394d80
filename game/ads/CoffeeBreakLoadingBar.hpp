#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// An "Ad break" bar that can count towards the next interstitial. The pacing timer does not drive
// it (its two listener hooks are the only way in), so it only shows itself on its first frame and
// takes the period length when told. Scene component on the bar's object.
class CoffeeBreakLoadingBar final : public engine::Component {
 public:
  engine::Handle<engine::Slider> loadingBarSlider;
  engine::Handle<engine::Text> adBreakTimeText;
  int targetTime = 0;
  bool scaleEffectCompleted = false;
  glm::vec3 defaultSliderGOScale{1.0f};

  void ControlLoadingBarStatus(bool active);
  void OnInterstitialListenerStarted(int targetInterTime);
  void OnInterstitialListenerTimeChanged(int currentTime);
  void OnGameRestart();

 protected:
  void Awake() override;
  void Start() override;
};
