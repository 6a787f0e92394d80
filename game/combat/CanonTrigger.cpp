#include "combat/CanonTrigger.hpp"

#include "core/ActionManager.hpp"
#include "core/GameManager.hpp"
#include "core/PrefManager.hpp"
#include "progression/CoinToken.hpp"
#include "progression/ExperienceToken.hpp"

void CanonTrigger::OnCanonInit(CanonController& /*canon*/) {
  gameManager = GameManager::Instance();
}

void CanonTrigger::OnCoinTokenInteract(CoinToken& coinToken) {
  PrefManager::ChangeMoney(coinToken.amount);
  coinToken.OnCanonInteract();
}

void CanonTrigger::OnExperienceTokenInteract(ExperienceToken& experienceToken) {
  const GameManager* manager = gameManager.Get();
  if (manager == nullptr || !manager->ExecuteGame()) return;
  ActionManager::ExperienceGain.Invoke(&experienceToken);
  experienceToken.OnCanonInteract();
}
