#pragma once

#include "engine/core/Component.hpp"

// Keeps the game camera fitted to the play field (FieldLayout::Current) when the room reserved
// at the bottom of the screen changes during a scene load: shown or hidden, the banner area moves
// the floor, and the cannon with it, above itself at once. The scene builder fits the camera
// first; this component fits it again on its first frame and on every change. It lives on the
// camera's object.
class FieldCamera final : public engine::Component {
 public:
  void Fit();

 protected:
  void Start() override;
  void OnDestroy() override;
};
