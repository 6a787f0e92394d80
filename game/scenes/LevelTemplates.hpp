#pragma once

#include <string>
#include <string_view>

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The templates the level assets name ("Level_1" ... "Level_5"): a root with a LevelController,
// the level's backdrop and its defence field (spawner, walls, ledges, base, rope). Each level has
// its own place and shape: Meadow (rope on the left), Dunes (rope on the right, a shelf on the
// left wall), Harbour (a long line across the middle, five spawn points), Forge (a short high
// chain, two shelves funnelling into the middle, two close chutes) and Crystal night (a long low
// rope, zig-zag shelves, four spawn points), each in its own colours and stone.
class LevelTemplates {
 public:
  LevelTemplates() = delete;

  static constexpr int kCount = 5;

  // The template name of authored level `number` (1-based).
  static std::string Name(int number);
  static void Register(engine::PrefabRegistry& prefabs);
};
