#pragma once

#include <functional>

namespace engine {
class Component;
}  // namespace engine

// The dialogs on screen that the Escape key (Android's Back) may close, most recent on top: the
// settings panel, its confirmation, the paused card, the quit window, rewarded offers. A dialog
// pushes itself with the way to close it when it opens and pops itself when it closes; a dialog
// whose owner has been destroyed is skipped and dropped. Choices that must be made (the perk
// panel) are never pushed.
//
// The stack belongs to the process and is emptied with every load of the game scene
// (GameScenes::ResetProcessState and the scene's builder). Main thread only.
class DialogStack {
 public:
  DialogStack() = delete;

  // `tag` tells apart several dialogs of one owner (a panel and its confirmation); pushing an
  // owner and tag again moves it to the top.
  static void Push(const engine::Component& owner, std::function<void()> close, int tag = 0);
  // Removes the owner's entry of that tag (closing a dialog some other way than by Escape).
  static void Pop(const engine::Component& owner, int tag = 0);
  // Removes every entry of the owner (its destruction).
  static void PopAll(const engine::Component& owner);
  // Closes the top-most live dialog; false when there is none.
  static bool CloseTop();
  static bool IsAnyOpen();
  static void Clear();
};
