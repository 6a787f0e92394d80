#include "combat/CanonController.hpp"

#include <vector>

#include <glm/vec3.hpp>

#include "combat/ICanonInit.hpp"
#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/pools/ParticleManager.hpp"
#include "core/save/PrefManager.hpp"
#include "core/types/ParticleType.hpp"
#include "engine/core/GameObject.hpp"

void CanonController::Awake() {
  ActionManager::Player.Assign(this, &CanonController::Self);
  ActionManager::PlayerTransform.Assign(this, &CanonController::OwnTransform);
}

void CanonController::Start() {
  GameManager* gameManager = GameManager::Instance();
  gameManager_ = gameManager;
  if (gameManager != nullptr) gameManager->GameStart.Add(this, &CanonController::OnGameStart);

  std::vector<ICanonInit*> parts;
  gameObject().GetComponentsInChildren(parts);
  for (ICanonInit* part : parts) part->OnCanonInit(*this);

  ActionManager::Upgrade.Add(this, &CanonController::OnUpgrade);
  gameObject().SetActive(false);
  ActionManager::OnMoneyChanged.Add(this, &CanonController::OnMoneyChanged);
  totalMoneyInThisLevel = 0;
  ActionManager::TotalEarnedMoney.Assign(this, &CanonController::TotalEarnedMoney);
  levelStartMoney = PrefManager::GetMoney();
}

void CanonController::OnDestroy() {
  // The hub is emptied before every reload; this covers a cannon destroyed some other way, so
  // that no slot or level event calls into a dead component.
  ActionManager::Player.Remove(this, &CanonController::Self);
  ActionManager::PlayerTransform.Remove(this, &CanonController::OwnTransform);
  ActionManager::Upgrade.Remove(this, &CanonController::OnUpgrade);
  ActionManager::OnMoneyChanged.Remove(this, &CanonController::OnMoneyChanged);
  ActionManager::TotalEarnedMoney.Remove(this, &CanonController::TotalEarnedMoney);
  if (GameManager* gameManager = gameManager_.Get()) {
    gameManager->GameStart.Remove(this, &CanonController::OnGameStart);
  }
}

void CanonController::OnGameStart() {
  gameObject().SetActive(true);
  // The menu before play spends and gains coins too (permanent upgrades, gifts); the level's
  // earnings are what play itself brings.
  levelStartMoney = PrefManager::GetMoney();
  totalMoneyInThisLevel = 0;
}

void CanonController::OnMoneyChanged() {
  totalMoneyInThisLevel = PrefManager::GetMoney() - levelStartMoney;
}

void CanonController::OnUpgrade(PerkData* /*data*/, bool /*fromOffer*/) {
  // Before the level starts the cannon is inactive and owns no timers: no effect then.
  Invoke(kUpgradeEffectDelay, [this] { PlayUpgradeEffect(); });
}

void CanonController::PlayUpgradeEffect() {
  Halvex::ParticleManager* particles = ActionManager::ParticleManager.Invoke();
  if (particles == nullptr) return;
  const glm::vec3 below = transform().Position() - glm::vec3(0.0f, 1.0f, 0.0f);
  particles->GetParticle(ParticleType::MagicPillarBlastBlue, below, glm::vec3(2.0f),
                         glm::vec3(0.0f), nullptr, kUpgradeEffectSeconds, nullptr);
}
