#pragma once

#include "core/registry/ScriptableBase.hpp"

// Registry asset of the game's pictures, reached through the hub provider SpriteManager; it has
// no fields. Authored as {"type": "SpriteManager"}.
class SpriteManager : public ScriptableBase {};
