/*
 * The stored callback doubles as the open flag: Show sets it, both buttons lead to Answer, and
 * Answer ignores a press while it is empty.
 */
#include "sdk/ConsentDialog.hpp"

#include <utility>

#include "engine/ui/Button.hpp"
#include "sdk/UsageConsent.hpp"

void ConsentDialog::Awake() {
  if (engine::Button* allow = allowButton.Get()) allow->OnClick().Add([this] { Answer(true); });
  if (engine::Button* later = notNowButton.Get()) later->OnClick().Add([this] { Answer(false); });
  SetOpen(false);
}

void ConsentDialog::Show(std::function<void(bool)> answered) {
  answered_ = std::move(answered);
  SetOpen(true);
}

void ConsentDialog::Answer(bool granted) {
  if (!answered_) return;
  UsageConsent::Set(granted);
  SetOpen(false);
  // Emptied before the call, so a callback that calls Show again keeps its new question.
  auto answered = std::exchange(answered_, {});
  answered(granted);
}

void ConsentDialog::SetOpen(bool open) {
  if (engine::GameObject* dim = dimeBG.Get()) dim->SetActive(open);
  if (engine::GameObject* panel = panelGO.Get()) panel->SetActive(open);
}
