#pragma once

#include <string>
#include <string_view>

namespace engine {
class PrefabRegistry;
}  // namespace engine

// The templates the level assets name ("Level_1" ... "Level_5"): a root with a LevelController,
// the level's backdrop and the defence field (spawner, walls, base, rope). Simple stand-ins for
// the authored level layouts, told apart by their backdrop tint.
class LevelTemplates {
 public:
  LevelTemplates() = delete;

  static constexpr int kCount = 5;

  // The template name of authored level `number` (1-based).
  static std::string Name(int number);
  static void Register(engine::PrefabRegistry& prefabs);
};
