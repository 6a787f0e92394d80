#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class GameObject;
}  // namespace engine

// The "Quit?" window of the main menu (Escape or Back there): QUIT ends the program through the
// engine's quit request, which saves on the way out; STAY (or Escape again) closes the window.
class QuitDialog final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> window;

  void Open();
  void Close();
  void Quit();
  bool IsOpen() const;

 protected:
  void OnDestroy() override;
};
