/*
 * Prepares and shows the ad break bar: Awake empties the slider and records its scale, Start shows
 * the object, and the started hook sets the range and label for a new period.
 */
#include "ads/CoffeeBreakLoadingBar.hpp"

#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "sdk/LanguageInitializer.hpp"

void CoffeeBreakLoadingBar::Awake() {
  if (engine::Slider* slider = loadingBarSlider.Get()) {
    slider->SetValue(0.0f);
    defaultSliderGOScale = slider->transform().LocalScale();
  }
}

void CoffeeBreakLoadingBar::Start() {
  ControlLoadingBarStatus(true);
}

void CoffeeBreakLoadingBar::ControlLoadingBarStatus(bool active) {
  gameObject().SetActive(active);
}

void CoffeeBreakLoadingBar::OnInterstitialListenerStarted(int targetInterTime) {
  targetTime = targetInterTime;
  if (engine::Slider* slider = loadingBarSlider.Get()) {
    // The range equals the period, so a target of 30 gives a slider from 0 to 30 whose value can
    // be set directly in the units of targetTime.
    slider->SetRange(0.0f, static_cast<float>(targetTime));
    slider->SetValue(0.0f);
  }
  if (engine::Text* text = adBreakTimeText.Get())
    text->SetText(LanguageInitializer::Get(TextName::AD_BREAK));
  scaleEffectCompleted = false;
  gameObject().SetActive(true);
}

void CoffeeBreakLoadingBar::OnInterstitialListenerTimeChanged(int /*currentTime*/) {}

void CoffeeBreakLoadingBar::OnGameRestart() {}
