#pragma once

#include "progression/tokens/BaseToken.hpp"

// An experience pickup (pool ExperienceToken). Worth truncate(power of ExperienceGain) when it
// leaves the pool; touching a collider whose object implements IExperienceToken (the cannon's
// trigger) calls it, and the trigger decides: while the level runs it raises
// ActionManager::ExperienceGain and then calls OnCanonInteract, which returns the token to its
// pool; after the level has ended it ignores the token, which stays on the field.
class ExperienceToken final : public BaseToken {
 public:
  void OnObjectGetFromPool() override;
  void OnCanonInteract() override;

 protected:
  void InteractWith(engine::GameObject& other) override;
};
