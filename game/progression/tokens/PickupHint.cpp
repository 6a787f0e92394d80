/*
 * Two fields carry the state: shownAt_ is negative while waiting and a game time once the pill is
 * up, and collected_ notes a pickup. Event handlers set them and reveal the pill; Update alone
 * calls Finish.
 */
#include "progression/tokens/PickupHint.hpp"

#include "core/hub/ActionManager.hpp"
#include "core/save/PrefManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

void PickupHint::Start() {
  if (PrefManager::IsPickupHintShown()) {
    world().Destroy(gameObject());
    return;
  }
  ActionManager::OnEnemyDie.Add(this, &PickupHint::OnFirstDrop);
  ActionManager::ExperienceGain.Add(this, &PickupHint::OnCollected);
  ActionManager::OnMoneyChanged.Add(this, &PickupHint::OnMoneyChanged);
}

void PickupHint::OnDestroy() {
  Unsubscribe();
}

// Called from Finish and again from OnDestroy, and with nothing added when Start returned early.
void PickupHint::Unsubscribe() {
  ActionManager::OnEnemyDie.Remove(this, &PickupHint::OnFirstDrop);
  ActionManager::ExperienceGain.Remove(this, &PickupHint::OnCollected);
  ActionManager::OnMoneyChanged.Remove(this, &PickupHint::OnMoneyChanged);
}

void PickupHint::OnFirstDrop(EnemyBase* /*enemy*/) {
  if (IsShowing()) return;
  shownAt_ = engine::Time::GameTime();
  if (engine::GameObject* object = hint.Get()) object->SetActive(true);
}

void PickupHint::OnCollected(ExperienceToken* /*token*/) {
  if (IsShowing()) collected_ = true;
}

void PickupHint::OnMoneyChanged() {
  if (IsShowing()) collected_ = true;
}

void PickupHint::Update() {
  if (!IsShowing()) return;
  const double shown = engine::Time::GameTime() - shownAt_;
  // A pickup at 1 s leaves the pill up until 2.5 s; one at 4 s ends it at the next Update.
  if ((collected_ && shown >= kMinSeconds) || shown >= kMaxSeconds) Finish();
}

void PickupHint::Finish() {
  Unsubscribe();
  PrefManager::SetPickupHintShown(true);
  shownAt_ = -1.0;
  world().Destroy(gameObject());
}
