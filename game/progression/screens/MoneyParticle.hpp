#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/flow/Singleton.hpp"
#include "core/types/CurrencyType.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "progression/tokens/CurrencyParticleStruct.hpp"

// Flies a reward to its counter in the status bar with a flourish: five copies of the currency's
// particle template travel from the source along a curved path to the counter, and the whole
// reward is credited once, when the first copy arrives (the other four are decoration).
//
// The path runs on real time and the waits between copies are real-time waits, so a flight
// started while the game is paused still completes and credits. A flight lasts about 2 s: five
// starts 0.1 s apart, each path 1 s long, then a 1.5 s tail before onComplete. Several flights may
// run at once; each credits its own amount once.
//
// Copies fly in world space through the orthographic camera. A counter that is an interface
// element is reached at the world point under its pivot; with convertToUI the copies are first
// re-projected from the main camera onto the interface camera's plane and put under the canvas on
// the "UI" layer. Every copy lives under the holder "MoneyParent", made anew each time the
// component is enabled, and dies with the scene at the latest.
class MoneyParticle final : public Singleton<MoneyParticle> {
 public:
  static constexpr int kParticleCount = 5;
  static constexpr int kUILayer = 5;

  // Authored in the scene.
  std::vector<CurrencyParticleStruct> currencyParticles;

  engine::GameObject* moneyParentObject() const { return moneyParentObject_.Get(); }

  // Starts one flight and returns at once. A currency without a template flies nothing, credits
  // nothing and never calls onComplete.
  void StartCurrencyFly(CurrencyType currencyType, int addCurrency, glm::vec3 currencyStartPos,
                        float scaleFactor, bool convertToUI, std::function<void()> onComplete);
  // The flight itself; onFirstMoneyReached runs right after the credit.
  engine::Routine CurrencyFlyIE(CurrencyType currencyType, int addCurrency,
                                glm::vec3 currencyStartPos, float scaleFactor, bool convertToUI,
                                std::function<void()> onComplete,
                                std::function<void()> onFirstMoneyReached);

 protected:
  void OnEnable() override;

 private:
  engine::GameObjectHandle moneyParentObject_;
};
