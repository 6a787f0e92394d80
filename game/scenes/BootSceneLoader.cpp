#include "scenes/BootSceneLoader.hpp"

#include "core/HalvUtil.hpp"
#include "engine/Engine.hpp"

void BootSceneLoader::Start() {
  engine::Engine::Instance().scenes().LoadScene(HalvUtil::MAIN_SCENE);
}
