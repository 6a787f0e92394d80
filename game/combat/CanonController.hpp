#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class CanonFireController;
class CanonMovementController;
class GameManager;
class PerkData;

// The root of the player's cannon: wires its parts together and keeps the level's coin count.
//
// On creation it installs the hub providers ActionManager::Player (itself) and PlayerTransform
// (its transform, for what below combat/ must find the cannon: the coin flight). On its first
// frame, in this order: subscribes OnGameStart to GameManager::GameStart; calls OnCanonInit on
// every ICanonInit component of its tree (root included, tree order), through which the movement
// and fire controllers register themselves here; subscribes OnUpgrade to ActionManager::Upgrade;
// deactivates its tree (hidden and inert until the level starts); subscribes OnMoneyChanged;
// installs ActionManager::TotalEarnedMoney (once: it reads totalMoneyInThisLevel, which every money
// change refreshes; a provider added over it answers instead while its owner lives); records the
// balance as levelStartMoney, so that the provider answers 0 on the menu.
//
// GameStart activates the tree for the rest of the scene load, takes the balance as
// levelStartMoney again and sets totalMoneyInThisLevel to 0: the level's earnings count from the
// moment play begins, so coins spent or gained on the menu before it (permanent upgrades, gifts)
// are not part of them. The level's end does not deactivate the tree. Handlers are removed again
// when the cannon is destroyed.
class CanonController final : public engine::Component {
 public:
  // Seconds between taking a perk and its effect under the cannon.
  static constexpr float kUpgradeEffectDelay = 0.1f;
  static constexpr float kUpgradeEffectSeconds = 3.0f;

  // Set by those components in their OnCanonInit.
  engine::Handle<CanonMovementController> canonMovementController;
  engine::Handle<CanonFireController> canonFireController;
  // The coin balance when play began (until then: when the cannon started), and the coins
  // earned since.
  int levelStartMoney = 0;
  int totalMoneyInThisLevel = 0;

  void OnGameStart();
  // Plays the perk effect (MagicPillarBlastBlue, one unit under the cannon) 0.1 s after any perk.
  void OnUpgrade(PerkData* data, bool fromOffer);
  void OnMoneyChanged();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  CanonController* Self() { return this; }
  engine::Transform* OwnTransform() { return &transform(); }
  int TotalEarnedMoney() const { return totalMoneyInThisLevel; }
  void PlayUpgradeEffect();

  engine::Handle<GameManager> gameManager_;
};
