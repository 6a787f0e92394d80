#pragma once

#include "core/types/CurrencyType.hpp"
#include "engine/core/Prefab.hpp"

// The flying particle template of one currency.
struct CurrencyParticleStruct {
  CurrencyType currenyType = CurrencyType::Gold;
  engine::Prefab particlePrefab;
};
