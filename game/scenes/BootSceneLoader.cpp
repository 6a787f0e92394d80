/*
 * Asks the engine's scene manager for HalvUtil::MAIN_SCENE once, from Start.
 */
#include "scenes/BootSceneLoader.hpp"

#include "core/save/HalvUtil.hpp"
#include "engine/core/Engine.hpp"

void BootSceneLoader::Start() {
  engine::Engine::Instance().scenes().LoadScene(HalvUtil::MAIN_SCENE);
}
