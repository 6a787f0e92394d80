#pragma once

#include "core/types/CurrencyType.hpp"
#include "engine/core/GameObject.hpp"

// Where the status bar shows one currency's counter.
struct StatusBarField {
  CurrencyType currencyType = CurrencyType::Gold;
  // The counter's scene object (its transform is the flight target).
  engine::GameObjectHandle fieldTR;
};
