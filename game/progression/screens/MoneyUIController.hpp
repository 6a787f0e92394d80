#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"

// Shows the coin balance as "$" followed by the plain number, on the first interface text found
// among its object and children, and keeps it current through ActionManager::OnMoneyChanged.
class MoneyUIController final : public engine::Component {
 public:
  void UpdateMoneyText();

  engine::Text* moneyText() const { return moneyText_.Get(); }

 protected:
  void Awake() override;

 private:
  engine::Handle<engine::Text> moneyText_;
};
