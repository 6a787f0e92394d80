/*
 * Keeps the window's visibility and its DialogStack entry in step: Open shows it and pushes a
 * callback to Close, while Close and destruction pop this component's entries.
 */
#include "presentation/QuitDialog.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "presentation/DialogStack.hpp"

void QuitDialog::OnDestroy() {
  DialogStack::PopAll(*this);
}

bool QuitDialog::IsOpen() const {
  const engine::GameObject* shown = window.Get();
  return shown != nullptr && shown->ActiveSelf();
}

void QuitDialog::Open() {
  // A repeated Open must not push a second entry.
  if (IsOpen()) return;
  if (engine::GameObject* shown = window.Get()) shown->SetActive(true);
  DialogStack::Push(*this, [this] { Close(); });
}

void QuitDialog::Close() {
  if (engine::GameObject* shown = window.Get()) shown->SetActive(false);
  DialogStack::PopAll(*this);
}

void QuitDialog::Quit() {
  Close();
  if (engine::Engine::HasInstance()) engine::Engine::Instance().RequestQuit();
}
