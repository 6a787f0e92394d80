/*
 * Shows the win or fail panel, with its sound, when GameManager reports the outcome. Start hides
 * the panels first, so they may be left visible in the scene.
 */
#include "progression/screens/GameEndPanel.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"

void GameEndPanel::Start() {
  ClosePanels();
  GameManager* game = GameManager::Instance();
  game->GameWin.Add(this, &GameEndPanel::GameWin);
  game->GameFail.Add(this, &GameEndPanel::GameFail);
}

void GameEndPanel::ActivatePanel(PanelType panel) {
  const auto index = static_cast<std::size_t>(panel);
  // The enum value is the list index, so with a single authored panel GameFail (1) is out of range
  // and shows nothing.
  if (index >= panels.size()) return;
  if (engine::GameObject* object = panels[index].Get()) object->SetActive(true);
}

void GameEndPanel::ClosePanels() {
  for (const engine::GameObjectHandle& panel : panels) {
    if (engine::GameObject* object = panel.Get()) object->SetActive(false);
  }
}

void GameEndPanel::GameWin() {
  ActionManager::PlayAudio.Invoke(AudioType::LevelComplete, true, nullptr);
  ActivatePanel(PanelType::GameWin);
}

void GameEndPanel::GameFail() {
  ActionManager::PlayAudio.Invoke(AudioType::LevelFailed, true, nullptr);
  ActivatePanel(PanelType::GameFail);
}
