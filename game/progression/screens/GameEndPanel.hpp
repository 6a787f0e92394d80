#pragma once

#include <cstddef>
#include <vector>

#include "core/flow/Singleton.hpp"
#include "engine/core/GameObject.hpp"

// The end-of-level panels: on its first frame it hides them all and subscribes to
// GameManager::GameWin and GameFail, each of which shows its panel. Nothing hides a shown panel
// before the scene reloads.
class GameEndPanel final : public Singleton<GameEndPanel> {
 public:
  enum class PanelType : std::size_t { GameWin = 0, GameFail = 1 };

  // Authored in the scene, indexed by PanelType.
  std::vector<engine::GameObjectHandle> panels;

  void ActivatePanel(PanelType panel);
  // Show the panel of the outcome, with its sound.
  void GameWin();
  void GameFail();
  void ClosePanels();

 protected:
  void Start() override;
};
