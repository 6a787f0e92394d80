#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "combat/CanonPart.hpp"
#include "combat/ICanonInit.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"

class PerkData;

// Stacks a part on the cannon for every new primary perk. Subscribed in OnCanonInit to the hub
// event ActionManager::OnCreateNewCanonPart (raised by the perk panel): a part is taken from the
// pool CanonPart at the given position, put under partsParent keeping its world position and
// tweened in 0.6 s to local (0, k x 0.85, 0), k being the number of parts already stacked.
// Parts are never removed during a level.
class CanonPartsController final : public engine::Component, public ICanonInit {
 public:
  static constexpr float kPartSpacing = 0.85f;
  static constexpr float kStackSeconds = 0.6f;

  // Where the parts stack. Authored.
  engine::GameObjectHandle partsParent;
  std::vector<engine::Handle<CanonPart>> canonParts;

  void OnCanonInit(CanonController& canon) override;
  void OnCreateNewCanonPart(glm::vec3 position, PerkData* perkData);

 protected:
  void OnDestroy() override;
};
