#pragma once

class ExperienceToken;

// Implemented by the cannon's trigger; called by an experience token whose trigger touches it.
class IExperienceToken {
 public:
  virtual ~IExperienceToken() = default;
  virtual void OnExperienceTokenInteract(ExperienceToken& token) = 0;
};
