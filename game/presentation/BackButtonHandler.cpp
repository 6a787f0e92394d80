#include "presentation/BackButtonHandler.hpp"

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "engine/input/Input.hpp"
#include "presentation/DialogStack.hpp"
#include "presentation/QuitDialog.hpp"
#include "progression/perks/PerkPanelManager.hpp"
#include "sdk/HalvexSettingsPanel.hpp"

void BackButtonHandler::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) OnBack();
}

void BackButtonHandler::OnBack() {
  if (DialogStack::CloseTop()) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  if (game->ExecuteGame()) {
    const ::PerkPanelManager* perks = ActionManager::PerkPanelManager.Invoke();
    if (perks != nullptr && perks->IsOpen()) return;
    if (HalvexSettingsPanel* panel = settings.Get()) panel->ActivatePanel(true);
    return;
  }
  if (!game->IsGameStarted()) {
    if (QuitDialog* window = quit.Get()) window->Open();
  }
}
