/*
 * Counts the perk choices announced through ActionManager::Upgrade and, on every interval-th one,
 * offers the same perk again for a rewarded advertisement. OnUpgrade picks the turn and fills the
 * panel, OpenPanel shows it and schedules the pause, and accepting or declining ends in
 * ClosePanel. The reward arrives separately through the callback given to CallRw, possibly long
 * after the panel has closed. isActive marks an open offer, while holdsPause_ tracks whether a
 * pause request has to be given back.
 */
#include "progression/offers/PerkOffer.hpp"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/hub/ActionManager.hpp"
#include "core/save/GameDataManager.hpp"
#include "engine/anim/Tweens.hpp"
#include "engine/core/Console.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "progression/offers/RewardedAdCall.hpp"
#include "progression/perks/PerkData.hpp"
#include "sdk/LanguageInitializer.hpp"
#include "sdk/RemoteManager.hpp"

void PerkOffer::Start() {
  started_ = true;
  ActionManager::Upgrade.Add(this, &PerkOffer::OnUpgrade);
  if (engine::Button* accept = button.Get()) accept->OnClick().Add(this, &PerkOffer::OnButtonClick);
  if (engine::Button* decline = noThanksButton.Get()) {
    decline->OnClick().Add(this, &PerkOffer::ClosePanel);
    // Recorded before OpenPanel first shrinks the button to zero, because this is the size the
    // grow animation returns to.
    initialNoThanksScale = decline->transform().LocalScale();
  }
}

void PerkOffer::OnDestroy() {
  ActionManager::Upgrade.Remove(this, &PerkOffer::OnUpgrade);
  noThanksTween_.Kill();
  // A panel destroyed while open must not leave the game stopped.
  if (holdsPause_) {
    holdsPause_ = false;
    ActionManager::ChangeTimeScaleStatus.Invoke(false);
  }
}

void PerkOffer::OnUpgrade(PerkData* perkData, bool fromOffer) {
  // Choices made while an offer is open are dropped here, before the counter, so they do not bring
  // the next offer closer.
  if (fromOffer || perkData == nullptr || isActive || perkData->notOfferable) return;
  // The level was raised before the event, so this tests the level after the choice: a perk that
  // has just reached its maximum has nothing left to sell.
  if (perkData->IsMax()) return;
  ++offerCount;
  const int interval = std::abs(RemoteManager::Instance().OfferInterval());
  // With an interval of 3 (or -3) the offers fall on counts 3, 6 and 9. Zero is tested first
  // because the remainder by zero is undefined.
  if (interval == 0 || offerCount % interval != 0) return;

  currentPerkData = perkData;
  isActive = true;
  if (engine::Image* icon = image.Get()) perkData->upgradeIcon.ApplyTo(*icon, iconGlyph.Get());
  if (engine::Text* title = titleText.Get()) {
    title->SetText(LanguageInitializer::Get(
        "PERK_" + std::string(PerkData::UpgradeTypeName(perkData->upgradeType)) + "_TITLE",
        perkData->upgradeTitle));
  }
  OpenPanel();
}

void PerkOffer::OpenPanel() {
  if (engine::GameObject* body = panelBody.Get()) body->SetActive(true);
  // The previous accept disabled this button, so each opening enables it again.
  if (engine::Button* accept = button.Get()) accept->SetInteractable(true);
  if (engine::Button* decline = noThanksButton.Get()) decline->gameObject().SetActive(false);
  // Drops a delayed call left from an earlier opening, so that one opening leads to one pause
  // request.
  StopRoutine(openCall_);
  openCall_ = Invoke(
      kOpenDelaySeconds,
      [this] {
        if (!isActive) return;
        if (engine::GameObject* body = panelBody.Get()) body->SetActive(true);
        RequestPause();
        engine::Button* decline = noThanksButton.Get();
        if (decline == nullptr) return;
        engine::Transform& scaled = decline->transform();
        // Shrunk before it is activated, so the button does not flash at full size before the
        // tween starts.
        scaled.SetLocalScale(glm::vec3(0.0f));
        decline->gameObject().SetActive(true);
        noThanksTween_.Kill();
        // Runs on real time because the pause has already been requested and game time may stand
        // still.
        noThanksTween_ = engine::Tweens::Scale(scaled, initialNoThanksScale, kNoThanksGrowSeconds)
                             .SetDelay(kNoThanksDelaySeconds)
                             .SetTime(engine::TimeKind::Real);
      },
      engine::TimeKind::Real);
}

void PerkOffer::RequestPause() {
  // Keeps requests and releases paired: one request at most until ClosePanel or OnDestroy gives it
  // back.
  if (holdsPause_) return;
  holdsPause_ = true;
  ActionManager::ChangeTimeScaleStatus.Invoke(true);
}

// Stops the delayed call first, otherwise a panel closed early would still ask for the pause.
// currentPerkData stays set because the reward callback reads it after closing.
void PerkOffer::ClosePanel() {
  StopRoutine(openCall_);
  noThanksTween_.Kill();
  if (engine::GameObject* body = panelBody.Get()) body->SetActive(false);
  isActive = false;
  // Closed within the first 0.3 s the pause was never requested; releasing one anyway would
  // take away another holder's request.
  if (holdsPause_) {
    holdsPause_ = false;
    ActionManager::ChangeTimeScaleStatus.Invoke(false);
  }
}

void PerkOffer::OnButtonClick() {
  if (!isActive) return;
  if (engine::Button* accept = button.Get()) accept->SetInteractable(false);
  // The advertisement can outlast this component, so the callback holds a handle and checks it
  // instead of capturing a raw pointer.
  const engine::Handle<PerkOffer> self(this);
  CallRw([self] {
    if (PerkOffer* alive = self.Get()) alive->Upgrade();
  });
  ClosePanel();
}

bool PerkOffer::CallRw(std::function<void()> callbackAfterRW) {
  return RewardedAdCall::Request(this, button, std::move(callbackAfterRW));
}

// Raises the stored level before the event, so handlers read the new level. The true argument
// makes OnUpgrade return at once, which keeps a reward from counting as a choice or opening
// another offer.
void PerkOffer::Upgrade() {
  PerkData* perk = currentPerkData;
  if (perk == nullptr) return;
  GameDataManager* store = ActionManager::GameDataManager.Invoke();
  if (store == nullptr) {
    engine::Console::Error("PerkOffer: no upgrade level store; the offered level is not granted");
    return;
  }
  store->IncreaseUpgradeLevel(perk->upgradeType);
  ActionManager::Upgrade.Invoke(perk, true);
}
