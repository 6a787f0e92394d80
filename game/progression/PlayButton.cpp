/*
 * A press anywhere on the object counts as a click, and the click hides the object before raising
 * GameStart, which MainMenuManager also listens to.
 */
#include "progression/PlayButton.hpp"

#include "core/GameManager.hpp"
#include "core/HalvexManagers.hpp"
#include "core/PrefManager.hpp"

void PlayButton::Awake() {
  HalvexManagers::Instance()->Init();
}

void PlayButton::OnPointerDown(const engine::PointerEvent& /*event*/) {
  ButtonClick();
}

void PlayButton::ButtonClick() {
  PrefManager::SetByPass(false);
  gameObject().SetActive(false);
  GameManager::Instance()->GameStart.Invoke();
}
