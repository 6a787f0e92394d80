#pragma once

#include "engine/anim/AnimationCurve.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ExperienceToken;

// The cannon's experience bar for one level attempt: collects experience from the tokens the
// cannon picks up, shows it against the requirement of the next cannon level ("35/120" and a
// fill), and levels the cannon up when the bar is full.
//
// The cannon level and its experience live in the preference store ("Canon_Level",
// "Canon_Experience") but belong to the attempt: the first frame sets them to 1 and 0, reads
// the remote value experience_mult, subscribes ExperienceGain to ActionManager::ExperienceGain
// and draws the empty bar.
//
// The requirement to leave cannon level n is truncate(experienceCurve(n + 1) x experienceMult)
// in single precision. A requirement below 1 would make every redraw level up again without
// end; it is raised to 1, with one error line the first time it happens, so each gain levels up
// at most once. Experience beyond the requirement is dropped at a level-up.
//
// Authored in the scene: experienceCurve, and optionally the text and the fill image.
class ExperienceManager final : public engine::Component {
 public:
  engine::AnimationCurve experienceCurve;
  // Collected and required experience, "35/120".
  engine::Handle<engine::Text> currentExpTest;
  // The bar's fill: its fill amount is the collected fraction of the requirement.
  engine::Handle<engine::Image> bar;
  float experienceMult = 1.0f;

  // Handler of ActionManager::ExperienceGain.
  void ExperienceGain(ExperienceToken* token);
  // Redraws the bar for `currentExperience` and levels up when it meets the requirement.
  void UpdateUI(int currentExperience);
  // Adds one cannon level, empties the bar, shows the new requirement, raises OnLevelUp.
  void LevelUp();
  // The experience needed to leave the current cannon level (at least 1).
  int RequiredExperience();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool reportedBadRequirement_ = false;
};
