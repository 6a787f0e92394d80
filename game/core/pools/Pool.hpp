#pragma once

#include "core/types/PoolType.hpp"
#include "engine/core/Prefab.hpp"

// One authored pool: `size` copies of `prefab` are made when the pool manager starts, and `size`
// grows by one for every copy made on demand.
struct Pool {
  PoolType type = PoolType::Default;
  engine::Prefab prefab;
  int size = 0;
};
