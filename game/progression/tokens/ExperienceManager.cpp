/*
 * Keeps the cannon's experience total and level in step with the bar. Each gain is added to the
 * stored total and handed to UpdateUI, which draws it and calls LevelUp when the requirement is
 * met. LevelUp zeroes the total and calls UpdateUI again for the new level.
 */
#include "progression/tokens/ExperienceManager.hpp"

#include <cmath>
#include <string>

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Console.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "progression/tokens/ExperienceToken.hpp"
#include "sdk/RemoteManager.hpp"
#include "util/Saturating.hpp"

void ExperienceManager::Start() {
  // Both values are reset before UpdateUI, which derives the requirement from the stored level.
  PrefManager::SetCanonLevel(1);
  PrefManager::SetCanonExperience(0);
  experienceMult = RemoteManager::Instance().ExperienceMult();
  ActionManager::ExperienceGain.Add(this, &ExperienceManager::ExperienceGain);
  UpdateUI(0);
}

void ExperienceManager::OnDestroy() {
  ActionManager::ExperienceGain.Remove(this, &ExperienceManager::ExperienceGain);
}

void ExperienceManager::ExperienceGain(ExperienceToken* token) {
  if (token == nullptr) return;
  UpdateUI(PrefManager::ChangeCanonExperience(token->amount));
}

int ExperienceManager::RequiredExperience() {
  const int canonLevel = PrefManager::GetCanonLevel();
  // At cannon level 1 the curve is read at 2; a value of 80 there with a multiplier of 1.5
  // requires 120.
  const float curveValue = experienceCurve.Evaluate(static_cast<float>(canonLevel + 1));
  // The cut saturates: a multiplier set directly (past the remote value's range) makes a huge
  // requirement, never an undefined conversion.
  const int required =
      Saturating::TruncToInt(static_cast<double>(curveValue * experienceMult), /*nanValue=*/0);
  // A NaN product was turned into 0 above, so it also ends up as a requirement of 1.
  if (required >= 1) return required;
  if (!reportedBadRequirement_) {
    reportedBadRequirement_ = true;
    engine::Console::Error("ExperienceManager: the experience needed at cannon level " +
                           std::to_string(canonLevel) + " is " + std::to_string(required) +
                           "; using 1 so that a level-up cannot repeat itself");
  }
  return 1;
}

void ExperienceManager::UpdateUI(int currentExperience) {
  const int required = RequiredExperience();
  if (engine::Image* fill = bar.Get()) {
    fill->SetFillAmount(static_cast<float>(currentExperience) / static_cast<float>(required));
  }
  if (engine::Text* text = currentExpTest.Get()) {
    text->SetText(std::to_string(currentExperience) + "/" + std::to_string(required));
  }
  if (currentExperience >= required) LevelUp();
}

void ExperienceManager::LevelUp() {
  PrefManager::ChangeCanonLevel(1);
  // The total is set to 0, not reduced: 130 collected against 120 loses the extra 10. It also ends
  // the mutual calls, as 0 is below any requirement of at least 1.
  PrefManager::SetCanonExperience(0);
  if (engine::Image* fill = bar.Get()) fill->SetFillAmount(0.0f);
  UpdateUI(PrefManager::GetCanonExperience());
  ActionManager::PlayAudio.Invoke(AudioType::LevelUp, true, nullptr);
  // Raised last, so listeners find the new level stored and the bar redrawn.
  ActionManager::OnLevelUp.Invoke();
}
