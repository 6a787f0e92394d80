/*
 * Sets an experience token's worth from the ExperienceGain power as it leaves the pool, and passes
 * contacts to IExperienceToken receivers, which decide whether to collect it.
 */
#include "progression/tokens/ExperienceToken.hpp"

#include <cmath>

#include "core/hub/ActionManager.hpp"
#include "core/types/PoolType.hpp"
#include "engine/core/Console.hpp"
#include "engine/core/GameObject.hpp"
#include "progression/perks/UpgradeManager.hpp"
#include "progression/tokens/IExperienceToken.hpp"
#include "util/Saturating.hpp"

void ExperienceToken::OnObjectGetFromPool() {
  BaseToken::OnObjectGetFromPool();
  // A reused copy still holds its previous worth, so the default is restored first and stands when
  // there is no UpgradeManager.
  amount = kInitialAmount;
  if (const UpgradeManager* upgrades = ActionManager::UpgradeManager.Invoke()) {
    // A power of 12.7 gives 12; upgrades bought later do not change tokens already dropped.
    amount = Saturating::TruncToInt(upgrades->GetPower(UpgradeType::ExperienceGain));
  } else {
    static bool reported = false;  // once per process: tokens drop many times a second
    if (!reported) {
      reported = true;
      engine::Console::Error("ExperienceToken: no UpgradeManager in the scene; worth " +
                             std::to_string(amount));
    }
  }
}

void ExperienceToken::OnCanonInteract() {
  BaseToken::OnCanonInteract();
  ActionManager::ReturnItemToPool.Invoke(&gameObject(), PoolType::ExperienceToken);
}

void ExperienceToken::InteractWith(engine::GameObject& other) {
  other.ForEachComponent<IExperienceToken>([this](IExperienceToken& receiver) {
    // Stops the walk once a receiver has sent the token back to its pool.
    if (!isActive) return false;
    receiver.OnExperienceTokenInteract(*this);
    return true;
  });
}
