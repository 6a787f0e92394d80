#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.hpp"

namespace engine {

// A rectangle of `size` centred on the collider's offset, turned with its object.
class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(glm::vec2 size) : size_(size) {}

  glm::vec2 Size() const { return size_; }
  void SetSize(glm::vec2 size);

 protected:
  void BuildShapes() override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
