/*
 * Steps through the tutorial panels by hiding the whole list and showing one by index.
 * StartTutorial opens the first, its click handler swaps to the second, and either button there
 * raises its event and closes everything.
 */
#include "ads/CoffeeBreakPanelTutorial.hpp"

#include "ads/HelpfulExt.hpp"
#include "core/save/PrefManager.hpp"

namespace {

void ShowPanel(const std::vector<engine::GameObjectHandle>& panels, std::size_t index) {
  if (index >= panels.size()) return;
  if (engine::GameObject* panel = panels[index].Get()) panel->SetActive(true);
}

}  // namespace

void CoffeeBreakPanelTutorial::Awake() {
  HelpfulExt::SetActiveElements(tutoPanels, false);
}

void CoffeeBreakPanelTutorial::StartTutorial() {
  ShowPanel(tutoPanels, 0);
  // Stored on opening rather than on completion, so leaving halfway still counts as played.
  PrefManager::IsCoffeeBreakPanelTutoPlayed(true);
}

void CoffeeBreakPanelTutorial::OnFirstPanelClicked() {
  HelpfulExt::SetActiveElements(tutoPanels, false);
  ShowPanel(tutoPanels, 1);
}

void CoffeeBreakPanelTutorial::OnSecondPanelContinueButtonClicked() {
  // Listeners run while the panel is still showing; it is hidden after they return.
  OnPanelTapToContinueButtonClicked.Invoke();
  HelpfulExt::SetActiveElements(tutoPanels, false);
}

void CoffeeBreakPanelTutorial::PanelRWButtonClicked() {
  OnPanelRWButtonClicked.Invoke();
  HelpfulExt::SetActiveElements(tutoPanels, false);
}
