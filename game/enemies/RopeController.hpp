#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

class EdgeColliderController;

// A rope across part of the field, made of a chain of physics bones. Ten times a second of game
// time its current shape (the bones' world x, y in bone order) is copied onto the rope's edge
// collider, so enemies rest on the rope as it hangs now; the rope is not refreshed while the game
// is paused. OnEnemiesInRangeChange reports how many enemies its trigger holds, and the bones grow
// heavier with that count.
//
// First frame: every IRopeInit component of the rope's hierarchy is handed the rope (bones, edge
// collider, trigger), then the edge routine starts; it lives as long as this component.
//
// Authored: the bones, from one end to the other.
class RopeController : public engine::Component {
 public:
  static constexpr float kEdgeRefreshSeconds = 0.1f;

  std::vector<engine::GameObjectHandle> bones;
  // Filled in by the edge collider's controller when the rope sets up.
  engine::Handle<EdgeColliderController> edgeColliderController;
  engine::Event<void(int)> OnEnemiesInRangeChange;

  void SetEdgeColliderPoints();
  void SetEdgeColliderController(EdgeColliderController& controller);

 protected:
  void Start() override;

 private:
  engine::Routine EdgeRoutine();

  std::vector<glm::vec2> edgePoints_;  // kept between refreshes so that they allocate nothing
};
