/*
 * Shows a swipe hint at level start and stores that it was dismissed. Start either removes the
 * object or subscribes to GameStart; ShowSwipeTutorial then arms the hint, and Update waits for
 * the press that finishes it.
 */
#include "combat/TutorialManager.hpp"

#include <cstdint>

#include "core/flow/GameManager.hpp"
#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"

bool TutorialManager::IsTutorialShown() {
  return PrefManager::GetTutorialShown() == 1;
}

void TutorialManager::Start() {
  // Not bound to this component: the provider outlives it when the hint is already done.
  ActionManager::IsTutorialShown.Assign(&ActionManager::IsTutorialShown, 0,
                                        &TutorialManager::IsTutorialShown);
  // Asks through the provider just installed. Leaving here keeps gameManager_ empty, so OnDestroy
  // has nothing to remove.
  if (ActionManager::IsTutorialShown.Invoke()) {
    world().Destroy(gameObject());
    return;
  }
  if (GameManager* manager = GameManager::Instance()) {
    gameManager_ = manager;
    manager->GameStart.Add(this, &TutorialManager::ShowSwipeTutorial);
  }
}

void TutorialManager::OnDestroy() {
  // The handle is used instead of Instance(), which could create a new manager during teardown.
  if (GameManager* manager = gameManager_.Get()) {
    manager->GameStart.Remove(this, &TutorialManager::ShowSwipeTutorial);
  }
}

void TutorialManager::Update() {
  if (isSwipeTutActive && canGetInput && engine::Input::GetMouseButtonDown(0)) {
    FinishSwipeTutorial();
  }
}

void TutorialManager::ShowSwipeTutorial() {
  if (engine::GameObject* hint = swipeTutorial.Get()) hint->SetActive(true);
  isSwipeTutActive = true;
  // Without the delay, the press that started the level could also dismiss the hint.
  Invoke(kInputDelay, [this] { canGetInput = true; });
}

void TutorialManager::FinishSwipeTutorial() {
  if (engine::GameObject* hint = swipeTutorial.Get()) hint->SetActive(false);
  PrefManager::SetTutorialShown(1);
  isSwipeTutActive = false;
}
