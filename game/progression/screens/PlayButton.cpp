/*
 * Starts a level when the main menu's play button is pressed.
 */
#include "progression/screens/PlayButton.hpp"

#include "core/flow/GameManager.hpp"
#include "core/registry/HalvexManagers.hpp"
#include "core/save/PrefManager.hpp"

void PlayButton::Awake() {
  HalvexManagers::Instance()->Init();
}

void PlayButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
  ButtonClick();
}

void PlayButton::ButtonClick() {
  PrefManager::SetByPass(false);
  gameObject().SetActive(false);
  // Raised last, so handlers run with the by-pass flag already cleared.
  GameManager::Instance()->GameStart.Invoke();
}
