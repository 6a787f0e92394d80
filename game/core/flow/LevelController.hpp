#pragma once

#include <memory>

#include "engine/core/Component.hpp"

class LevelScriptable;

// On the root of every level template. The level manager hands it the level being played right
// after instantiating the template; on its first frame it raises GameManager::GameInit.
class LevelController : public engine::Component {
 public:
  std::shared_ptr<LevelScriptable> ActiveLevelScriptable;

 protected:
  void Start() override;
};
