#pragma once

#include "core/registry/ScriptableBase.hpp"

// Registry asset of the game's templates; it has no fields. Authored as {"type": "PrefabManager"}.
class PrefabManager : public ScriptableBase {};
