/*
 * Sets a token's worth each time it leaves the pool and offers the token to the receivers on an
 * object it meets. Reading the upgrade power on every reuse keeps an earlier value from carrying
 * over.
 */
#include "progression/ExperienceToken.hpp"

#include <cmath>

#include "core/ActionManager.hpp"
#include "core/PoolType.hpp"
#include "engine/Console.hpp"
#include "engine/GameObject.hpp"
#include "progression/IExperienceToken.hpp"
#include "progression/UpgradeManager.hpp"

void ExperienceToken::OnObjectGetFromPool() {
  BaseToken::OnObjectGetFromPool();
  amount = kInitialAmount;
  if (const UpgradeManager* upgrades = ActionManager::UpgradeManager.Invoke()) {
    // Truncation drops the fraction: a power of 2.9 gives 2.
    amount = static_cast<int>(std::trunc(upgrades->GetPower(UpgradeType::ExperienceGain)));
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
  for (IExperienceToken* receiver : other.GetComponents<IExperienceToken>()) {
    // Tested before each receiver, because an earlier one may have used up the token; the rest
    // then get nothing.
    if (!isActive) return;
    receiver->OnExperienceTokenInteract(*this);
  }
}
