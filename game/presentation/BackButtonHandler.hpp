#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

class QuitDialog;

// Escape on a desktop, Back on Android: closes the top-most dialog (DialogStack); with none open,
// opens the settings panel during play (never over the perk choice, which must be made) and asks
// "Quit?" on the main menu. On the end panels it does nothing. While the app has lost the focus
// (ActionManager::OnApplicationFocus), Back belongs to what holds it, such as the store's review
// card, and the handler does nothing either.
//
// The scene builder ties it to what lies above this layer: `openSettings` opens the settings
// panel, `isChoicePending` tells whether a choice that must be made (the perk panel) is on
// screen, `isBackTakenAbove` whether something drawn over the whole game takes Back itself (a
// full-screen advertisement), in which case the handler leaves the press alone; any may be empty.
class BackButtonHandler final : public engine::Component {
 public:
  std::function<void()> openSettings;
  std::function<bool()> isChoicePending;
  std::function<bool()> isBackTakenAbove;
  engine::Handle<QuitDialog> quit;

  void OnBack();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnApplicationFocus(bool hasFocus) { hasFocus_ = hasFocus; }

  bool hasFocus_ = true;
};
