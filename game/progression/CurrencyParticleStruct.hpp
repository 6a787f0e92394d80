#pragma once

#include "core/CurrencyType.hpp"
#include "engine/Prefab.hpp"

// The flying particle template of one currency.
struct CurrencyParticleStruct {
  CurrencyType currenyType = CurrencyType::Gold;
  engine::Prefab particlePrefab;
};
