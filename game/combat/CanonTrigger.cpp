/*
 * Turns token contacts into rewards: a coin changes the balance, an experience token raises a hub
 * event, and both play a sound. The token is told to finish last, after its contents have been
 * used.
 */
#include "combat/CanonTrigger.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "progression/tokens/CoinToken.hpp"
#include "progression/tokens/ExperienceToken.hpp"

void CanonTrigger::OnCanonInit(CanonController& /*canon*/) {
  gameManager = GameManager::Instance();
}

void CanonTrigger::OnCoinTokenInteract(CoinToken& coinToken) {
  PrefManager::ChangeMoney(coinToken.amount);
  ActionManager::PlayAudio.Invoke(AudioType::CoinPickup, true, nullptr);
  coinToken.OnCanonInteract();
}

void CanonTrigger::OnExperienceTokenInteract(ExperienceToken& experienceToken) {
  const GameManager* manager = gameManager.Get();
  // A missing manager counts as a level that is not running, so the token is left untouched.
  if (manager == nullptr || !manager->ExecuteGame()) return;
  ActionManager::PlayAudio.Invoke(AudioType::GemPickup, true, nullptr);
  ActionManager::ExperienceGain.Invoke(&experienceToken);
  experienceToken.OnCanonInteract();
}
