#pragma once

#include <vector>

#include "core/types/CurrencyType.hpp"
#include "engine/core/Component.hpp"
#include "progression/screens/StatusBarField.hpp"

namespace engine {
class Transform;
}  // namespace engine

// Tells coin flights where each currency's counter is: adds GetCurrencyPlaceTR to the hub
// provider ActionManager::GetCurrencyPlaceTR on creation (the last added lookup answers).
class StatusBarFieldsController final : public engine::Component {
 public:
  // Authored in the scene.
  std::vector<StatusBarField> statusBarFields;

  // The counter of the first entry of that currency; nullptr when none matches or it is gone.
  engine::Transform* GetCurrencyPlaceTR(CurrencyType cType);

 protected:
  void Awake() override;
};
