#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
}  // namespace engine

// The pause a player expects when the game leaves the screen: losing the window's focus (or the
// app going to the background) while a level is being played adds a pause request and mutes the
// sound; coming back shows the small "Paused" card, whose Resume (or Escape) releases the
// request and the mute. Focus changes reach it through ActionManager::OnApplicationFocus, raised
// by the application's event loop. Outside play (menu, end panels) nothing is paused.
class PauseCard final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> card;

  void OnApplicationFocus(bool hasFocus);
  void Resume();

  bool IsPausedByFocus() const { return pausedByFocus_; }
  bool IsShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetMuted(bool muted);

  bool pausedByFocus_ = false;
};
