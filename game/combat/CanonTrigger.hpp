#pragma once

#include "combat/ICanonInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "progression/tokens/ICoinToken.hpp"
#include "progression/tokens/IExperienceToken.hpp"

class GameManager;

// The cannon's contact zone for the tokens enemies drop (the tokens call it from their trigger
// contacts). Coins are collected at any time, also after the level has ended when the remaining
// coins fly to the cannon: their amount goes to the balance (PrefManager::ChangeMoney, which
// raises OnMoneyChanged) and the token finishes. Experience counts only while the level runs
// (GameManager::ExecuteGame): ActionManager::ExperienceGain is raised with the token, then the
// token finishes; after the end experience tokens are ignored and stay where they are.
class CanonTrigger final : public engine::Component,
                           public ICanonInit,
                           public ICoinToken,
                           public IExperienceToken {
 public:
  engine::Handle<GameManager> gameManager;

  void OnCanonInit(CanonController& canon) override;
  void OnCoinTokenInteract(CoinToken& coinToken) override;
  void OnExperienceTokenInteract(ExperienceToken& experienceToken) override;
};
