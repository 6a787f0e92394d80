#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"

// A side wall of the field, on an object with a 2D collider. What touches it and implements IWall
// (the ricochet bullet) is told, and reflects itself about GetNormal(): the forward axis of the
// wall object's parent, authored to point into the field. It lives with the bullets, since
// bouncing them is its only job; the field's builder puts it on the walls.
class Wall : public engine::Component {
 public:
  glm::vec3 GetNormal() const;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};
