#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

// The two-panel tutorial that replaces the coffee break's normal presentation the first time its
// rewarded button is offered: panel 1 explains the coffee break, panel 2 offers to continue
// (normal gift, interstitial) or take the multiplied gift. Starting it stores the tutorial flag,
// so it is shown once per install. Scene component; the panel buttons call the handlers.
class CoffeeBreakPanelTutorial final : public engine::Component {
 public:
  std::vector<engine::GameObjectHandle> tutoPanels;  // authored; the first two are used
  engine::Event<void()> OnPanelTapToContinueButtonClicked;
  engine::Event<void()> OnPanelRWButtonClicked;

  void StartTutorial();
  void OnFirstPanelClicked();
  void OnSecondPanelContinueButtonClicked();
  void PanelRWButtonClicked();

 protected:
  void Awake() override;
};
