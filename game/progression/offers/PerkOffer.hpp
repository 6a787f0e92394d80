#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/TweenHandle.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class PerkData;

// The rewarded perk offer of one level attempt: every `offer_interval`-th eligible perk choice
// (a choice not bought through an offer, not of a `notOfferable` perk, not leaving the perk at its
// maximum) opens a panel that sells the chosen perk once more for a rewarded advertisement.
// Interval 0 never offers; a negative interval acts as its magnitude.
//
// Timing: the panel shows at once; 0.3 s of real time later it adds one pause request, so the
// request always follows the release the choice panel makes in the same Upgrade; the decline
// button grows in 1 s after that, on real time. Accepting or declining closes the panel and
// releases that pause at once; a paid advertisement (or ticket) later raises the perk's level and
// ActionManager::Upgrade(perk, true), which counts as no choice. Any other ending shows "Ad is not
// completed!" and grants nothing. Completions arriving after the scene is gone are ignored.
//
// Authored in the scene: panelBody (hidden), image (with iconGlyph over it), titleText, button
// and noThanksButton (whose clicks the component binds on its first frame). The perk assets are
// shared with the asset cache and outlive the scene.
class PerkOffer final : public engine::Component {
 public:
  static constexpr float kOpenDelaySeconds = 0.3f;
  static constexpr float kNoThanksDelaySeconds = 1.0f;
  static constexpr float kNoThanksGrowSeconds = 0.2f;

  engine::GameObjectHandle panelBody;
  engine::Handle<engine::Image> image;
  engine::Handle<engine::Text> iconGlyph;
  engine::Handle<engine::Text> titleText;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Button> noThanksButton;
  PerkData* currentPerkData = nullptr;
  glm::vec3 initialNoThanksScale{1.0f};
  bool isActive = false;
  int offerCount = 0;

  // Handler of ActionManager::Upgrade: counts the choice and opens an offer on its turn.
  void OnUpgrade(PerkData* perkData, bool fromOffer);
  void OpenPanel();
  // Hides the panel and releases the offer's pause (when it has been requested).
  void ClosePanel();
  // Accept: the rewarded request, then ClosePanel at once.
  void OnButtonClick();
  // The rewarded request (RewardedAdCall) on behalf of the accept button; false (and nothing
  // happens) when no rewarded service is installed.
  bool CallRw(std::function<void()> callbackAfterRW);
  // The reward: one level of currentPerkData, raised as an offer upgrade.
  void Upgrade();

  // Whether the offer's pause request is held now.
  bool HoldsPause() const { return holdsPause_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RequestPause();

  bool started_ = false;
  bool holdsPause_ = false;
  engine::RoutineId openCall_;
  engine::TweenHandle noThanksTween_;
};
