#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class HalvexSettingsPanel;
class QuitDialog;

// Escape on a desktop, Back on Android: closes the top-most dialog (DialogStack); with none open,
// opens the settings panel during play (never over the perk choice, which must be made) and asks
// "Quit?" on the main menu. On the end panels it does nothing.
class BackButtonHandler final : public engine::Component {
 public:
  engine::Handle<HalvexSettingsPanel> settings;
  engine::Handle<QuitDialog> quit;

  void OnBack();

 protected:
  void Update() override;
};
